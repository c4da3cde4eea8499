#pragma once
// What the executable tells about this game: the name on its window and in its help, the name of
// its data folder, the languages it speaks and the store page the desktop opens for a package id.
#include <string>
#include <vector>

namespace vn {

struct Product {
    static inline const std::string NAME = "Vuvidu Nupa";
    static inline const std::string DATA_FOLDER = "vuvidu-nupa";
    static inline const std::vector<std::string> LANGUAGES = {"ko", "en", "ja"};
    static inline const std::string STORE_ADDRESS = "https://store.vuvidu.invalid/apps/details?id=";
};

} // namespace vn
