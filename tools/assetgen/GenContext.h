#pragma once
// What every generator module gets: where to write, where the recipes are, and a way to report.
#include <filesystem>
#include <string>
#include <vector>

namespace gen {

struct GenContext {
    std::filesystem::path out;       // build/assets
    std::filesystem::path recipes;   // tools/assetgen/recipes
    std::vector<std::string> errors; // a non-empty list fails the build
    void fail(std::string msg) { errors.push_back(std::move(msg)); }
};

} // namespace gen
