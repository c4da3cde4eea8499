// Entry of the asset generator: writes every generated asset below --out.
#include "Modules.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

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
        {"contest", gen::generateContest, base},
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
    return failures == 0 ? 0 : 1;
}
