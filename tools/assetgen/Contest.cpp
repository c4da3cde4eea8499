// Contest content: one zip per species (skeleton.xml, texture.atf holding PNG bytes, texture.xml), the helper
// pictures code + star grade + ".png", and the manifest of the species list the game server hands out.
#include "CreatureArt.h"
#include "Modules.h"
#include "SkeletonSets.h"
#include "Species.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace gen {
namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Shortest decimal text of a version number: 1 -> "1", 1.5 -> "1.5".
std::string versionText(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string tripleText(const double t[3]) {
    std::ostringstream o;
    o << t[0] << ',' << t[1] << ',' << t[2];
    return o.str();
}

bool writeZip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries,
              std::string* error) {
    int code = 0;
    zip_t* za = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        *error = "cannot create " + path.string();
        return false;
    }
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
        const zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE) : -1;
        if (idx < 0) {
            if (src) zip_source_free(src);
            zip_discard(za);
            *error = "cannot add " + name + " to " + path.string();
            return false;
        }
        // A fixed time keeps the archives, and so their sizes, the same from build to build.
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(idx), 1700000000, 0);
    }
    if (zip_close(za) != 0) {
        *error = "cannot write " + path.string();
        zip_discard(za);
        return false;
    }
    return true;
}

} // namespace

bool generateContest(GenContext& ctx) {
    namespace fs = std::filesystem;
    std::string err;
    const auto table = loadSpecies(ctx.recipes, &err);
    if (!table) {
        ctx.fail(err);
        return false;
    }
    const fs::path dir = ctx.out / "contest";
    const fs::path work = dir / ".work";
    std::error_code ec;
    fs::create_directories(work, ec);

    nlohmann::json rows = nlohmann::json::array();
    for (const Species& s : table->species) {
        const fs::path w = work / s.fcode;
        fs::create_directories(w, ec);
        // The picture is written as texture.atf so the atlas description names the archive's entry.
        if (!writeSkeletonSet(contestSpeciesSet(s), w / "texture.atf", w / "texture.xml", w / "skeleton.xml", &err)) {
            ctx.fail(err);
            continue;
        }
        // The game asks for the archive by this name, without an extension.
        const std::string file = s.fcode + "_contest_v" + versionText(table->version);
        const std::vector<std::pair<std::string, std::string>> entries = {
            {"skeleton.xml", readAll(w / "skeleton.xml")},
            {"texture.atf", readAll(w / "texture.atf")},
            {"texture.xml", readAll(w / "texture.xml")},
        };
        if (!writeZip(dir / file, entries, &err)) {
            ctx.fail(err);
            continue;
        }
        for (int star = 0; star <= 6; ++star) {
            // The size of the own animals' thumbnails (110 points at their scale 0.6), on a clear
            // ground: the box shows them as they are, its marks and cover over them.
            PackedImage p = drawCreaturePortrait(s.look, star, 66);
            if (!writePng(dir / (s.fcode + std::to_string(star) + ".png"), p))
                ctx.fail("cannot write helper picture of " + s.fcode);
        }
        rows.push_back({{"idx", s.idx},
                        {"fcode", s.fcode},
                        {"name_k", s.name_k},
                        {"name_e", s.name_e},
                        {"cf_size", static_cast<int64_t>(fs::file_size(dir / file, ec))},
                        {"cf_ver", table->version},
                        {"eqp_pos", tripleText(s.eqp)},
                        {"thumb_pos", tripleText(s.thumb)},
                        {"con_scale", s.conScale}});
    }
    fs::remove_all(work, ec);
    std::ofstream out(dir / "manifest.json", std::ios::binary);
    out << nlohmann::json{{"res_list", rows}}.dump(2) << "\n";
    if (!out) ctx.fail("cannot write contest/manifest.json");
    return ctx.errors.empty();
}

} // namespace gen
