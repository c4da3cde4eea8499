// Entry of the asset generator: writes every generated asset below --out.
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::filesystem::path out = "assets";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--out") out = argv[i + 1];
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "assetgen: cannot create " << out << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
