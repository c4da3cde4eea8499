// Contest skeletons come from the network: parsing and posing any document must not crash, hang or leak.
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const auto sk = eng::SkeletonData::parse(xml);
    if (!sk) return 0;
    // One list serves every animation and is emptied after each, so its size is bounded by the
    // events of eight steps.
    std::vector<eng::AnimationEvent> events;
    for (const auto& arm : sk->armatures) {
        for (const auto& anim : arm.animations) {
            eng::AnimationState st;
            // The state is handed a pointer into the parsed document, so sk has to stay alive
            // while st is used.
            st.play(&anim, sk->frameRate, 2);
            for (int i = 0; i < 8; ++i) {
                st.advance(0.37, events);
                for (size_t b = 0; b < arm.bones.size(); ++b) {
                    // Stays null for a bone that no track names, so evaluateBone meets that case
                    // too; among duplicates the last track wins.
                    const eng::BoneTrack* track = nullptr;
                    for (const auto& t : anim.tracks)
                        if (t.bone == static_cast<int>(b)) track = &t;
                    (void)eng::evaluateBone(arm.bones[b], track, st.frame());
                }
            }
            events.clear();
        }
    }
    return 0;
}
