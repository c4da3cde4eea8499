// The fourteen atlases from recipes/atlases.json, then the CPU bitmaps and the font entry.
#include "AtlasPacker.h"
#include "Bitmaps.h"
#include "Modules.h"
#include "PictureKinds.h"
#include "Recipe.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace gen {
namespace {

// Returns the error, empty on success.
std::string buildAtlas(const AtlasRecipe& atlas, const std::filesystem::path& dir) {
    // The default options apply: sides up to 4096, 2 pixels of padding and no trimming, so these
    // XML files carry no frame attributes.
    AtlasPacker packer;
    for (const PictureRecipe& picture : atlas.pictures) {
        for (const FrameSpec& frame : expandFrames(picture)) {
            Canvas canvas(picture.width, picture.height);
            if (!drawFrame(canvas, picture, frame))
                return atlas.picture + ": unknown kind '" + picture.kind + "' of " + picture.stem;
            // One packer serves the whole atlas, so a frame name must be unique across all its
            // pictures, not just within one.
            if (!packer.add(frame.name, canvas.surface()))
                return atlas.picture + ": duplicate picture " + frame.name;
        }
    }
    std::string error;
    if (!packer.write(dir / (atlas.picture + ".png"), dir / (atlas.xml + ".xml"), &error)) return error;
    return {};
}

// The engine maps the font name "Verdana" to the file named here.
bool writeFontEntry(GenContext& ctx) {
    const std::filesystem::path dir = ctx.out / "fonts";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const char* regular[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                             "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc"};
    const char* bold[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                          "/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc"};
    // Gives an empty string when neither path exists, and the entry is then written with nothing
    // after the equals sign.
    auto firstExisting = [](const auto& list) -> std::string {
        for (const char* p : list)
            if (std::filesystem::exists(p)) return p;
        return {};
    };
    std::ofstream out(dir / "Verdana.txt");
    out << "family=Noto Sans CJK KR\n";
    out << "regular=" << firstExisting(regular) << "\n";
    out << "bold=" << firstExisting(bold) << "\n";
    // A failed open leaves the stream in a failed state through all the writes, so this one test
    // covers it too.
    if (!out) {
        ctx.fail("cannot write the font entry");
        return false;
    }
    return true;
}

} // namespace

// Loads the recipes before deleting anything, so a broken recipe file leaves the earlier output in
// place. Succeeds only when atlases, bitmaps and font entry all finish without an error.
bool generateAtlases(GenContext& ctx) {
    std::string error;
    auto recipes = loadAtlasRecipes(ctx.recipes, &error);
    if (!recipes) {
        ctx.fail(error);
        return false;
    }
    const std::filesystem::path dir = ctx.out / "atlases";
    std::error_code ec;
    // start clean so a picture dropped from the recipes does not linger
    std::filesystem::remove_all(dir, ec);
    // Must happen before the threads start, since generateBitmaps() creates this directory again
    // and writes into it.
    std::filesystem::remove_all(ctx.out / "bitmaps", ec);
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        ctx.fail("cannot create " + dir.string());
        return false;
    }

    // One thread per atlas; bitmaps draw beside them.
    std::vector<std::string> errors(recipes->atlases.size());
    // errors already has its full size, so each thread writes its own element without a lock. The
    // index is captured by value because the loop goes on changing it.
    std::vector<std::thread> threads;
    for (size_t i = 0; i < recipes->atlases.size(); ++i)
        threads.emplace_back([&, i] { errors[i] = buildAtlas(recipes->atlases[i], dir); });
    // The bitmap thread reports into its own copy of the context, and its errors are merged after
    // the join.
    GenContext bitmapCtx = ctx;
    bool bitmapsOk = false;
    threads.emplace_back([&] { bitmapsOk = generateBitmaps(bitmapCtx); });
    // The threads hold references to locals of this function, so all must end before those are
    // read or go away.
    for (std::thread& t : threads) t.join();

    for (const std::string& e : errors)
        if (!e.empty()) ctx.fail(e);
    for (const std::string& e : bitmapCtx.errors) ctx.fail(e);
    const bool fontOk = writeFontEntry(ctx);
    return bitmapsOk && fontOk && ctx.errors.empty();
}

} // namespace gen
