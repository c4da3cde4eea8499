#pragma once
// Local record files. For now only the sound option file and the hand-over of the room screen;
// the other records join here.
#include <optional>
#include <string>

namespace vn {

class InGame;

class SaveMgr {
public:
    static inline const std::string OPTION_FILE = "com.ulo.nu.option";

    struct SoundOption {
        int sound = 1;
        int music = 1;
    };

    static SaveMgr& getInstance();

    void init(InGame* game) { game_ = game; }

    // None without a readable file.
    std::optional<SoundOption> loadOptionLocal() const;
    // Writes the settings of SoundMgr; a failed write is ignored.
    void saveOptionLocal() const;

private:
    friend class GameContext;
    SaveMgr() = default;
    InGame* game_ = nullptr;
};

} // namespace vn
