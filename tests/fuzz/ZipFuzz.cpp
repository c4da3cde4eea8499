// Contest archives are downloaded: any bytes open as an archive or are refused, the names it
// lists are safe, hostile names stay unreadable, and no entry read passes the size cap.
#include "engine/archive/ZipReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The content manager's caps, with a smaller entry cap so that the fuzzer reaches it.
    const eng::ArchiveLimits limits{16ull << 20, 256ull << 10, 64};
    auto zip = eng::ZipReader::fromMemory(std::vector<uint8_t>(data, data + size), limits);
    if (!zip) return 0;
    const auto names = zip->names();
    if (names.size() > limits.maxEntries) __builtin_trap();
    for (const auto& n : names) {
        if (!eng::ZipReader::isSafeEntryName(n) || !zip->has(n)) __builtin_trap();
        if (const auto bytes = zip->read(n); bytes && bytes->size() > limits.maxEntryBytes) __builtin_trap();
    }
    for (const char* e : {"skeleton.xml", "texture.atf", "texture.xml"}) (void)zip->readText(e);
    for (const char* bad : {"../skeleton.xml", "/skeleton.xml", "a/../b", "a\\b", "c:d", "dir/", ""})
        if (zip->has(bad) || zip->read(bad)) __builtin_trap();
    return 0;
}
