// Particle configurations: the recipes are the configuration files; they are checked and copied.
#include "Modules.h"

#include <pugixml.hpp>

#include <fstream>
#include <sstream>

namespace gen {

bool generateParticles(GenContext& ctx) {
    namespace fs = std::filesystem;
    const fs::path src = ctx.recipes / "particles";
    const fs::path dst = ctx.out / "particles";
    std::error_code ec;
    fs::create_directories(dst, ec);
    int count = 0;
    // With an error code passed in, a missing or unreadable folder ends the loop at once instead
    // of throwing, and the zero count below reports it.
    for (const auto& e : fs::directory_iterator(src, ec)) {
        if (e.path().extension() != ".xml") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string xml = ss.str();
        pugi::xml_document doc;
        // Parsing only gates the copy: load_buffer works on its own copy of the text, so what is
        // written is the file byte for byte, comments and spacing included.
        if (!doc.load_buffer(xml.data(), xml.size()) || !doc.child("Particles")) {
            ctx.fail("particle recipe is not a <Particles> document: " + e.path().filename().string());
            continue;
        }
        std::ofstream out(dst / e.path().filename(), std::ios::binary);
        out << xml;
        if (!out) ctx.fail("cannot write " + (dst / e.path().filename()).string());
        ++count;
    }
    if (count == 0) ctx.fail("no particle recipes in " + src.string());
    // Errors recorded before this call also make it return false.
    return ctx.errors.empty();
}

} // namespace gen
