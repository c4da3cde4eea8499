// Entry of the asset generator: writes every generated asset below --out.
#include "Modules.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// embeds.json: every generated file by its embedded-asset name (file name without extension), so the game's asset
// table finds "AtlasTextureIntro1", "logo" or "music0" without knowing the folders.
bool writeEmbedIndex(const std::filesystem::path& out) {
    std::map<std::string, std::string> index;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(out, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::filesystem::path rel = std::filesystem::relative(it->path(), out);
        const std::string name = rel.stem().string();
        if (rel == "embeds.json" || name.empty() || name[0] == '.') continue;
        if (*rel.begin() == "portal") continue;  // served by the portal, not embedded
        auto [pos, inserted] = index.emplace(name, rel.generic_string());
        if (!inserted && pos->second != rel.generic_string())
            std::cerr << "assetgen: " << rel.generic_string() << " and " << pos->second << " share the name " << name
                      << "; keeping the first\n";
    }
    std::ofstream file(out / "embeds.json");
    file << nlohmann::json(index).dump(1) << "\n";
    return bool(file);
}

} // namespace

int main(int argc, char** argv) {
    gen::GenContext base;
    base.out = "assets";
    base.recipes = std::filesystem::path(__FILE__).parent_path() / "recipes";
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out") base.out = argv[++i];
        else if (arg == "--recipes") base.recipes = argv[++i];
    }
    std::error_code ec;
    std::filesystem::create_directories(base.out, ec);
    if (ec) {
        std::cerr << "assetgen: cannot create " << base.out << ": " << ec.message() << "\n";
        return 1;
    }

    struct Job {
        const char* name;
        std::function<bool(gen::GenContext&)> run;
        gen::GenContext ctx;
        bool ok = false;
    };
    std::vector<Job> jobs = {
        {"atlases", gen::generateAtlases, base},     {"sounds", gen::generateSounds, base},
        {"skeletons", gen::generateSkeletons, base}, {"particles", gen::generateParticles, base},
        {"contest", gen::generateContest, base},     {"portal", gen::generatePortal, base},
    };
    // Modules write to separate folders, so they run side by side, each with its own context.
    std::vector<std::thread> threads;
    for (Job& job : jobs) threads.emplace_back([&job] { job.ok = job.run(job.ctx); });
    for (std::thread& t : threads) t.join();

    int failures = 0;
    for (const Job& job : jobs) {
        for (const std::string& e : job.ctx.errors) std::cerr << "assetgen: " << job.name << ": " << e << "\n";
        if (!job.ok || !job.ctx.errors.empty()) {
            std::cerr << "assetgen: " << job.name << " failed\n";
            ++failures;
        }
    }
    if (failures == 0 && !writeEmbedIndex(base.out)) {
        std::cerr << "assetgen: cannot write embeds.json\n";
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
