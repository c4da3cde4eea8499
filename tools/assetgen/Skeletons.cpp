// Skeletal data of the room figures (CharTexture*) and of the contest's common effects (ContestTexture*).
#include "Modules.h"
#include "SkeletonSets.h"
#include "Species.h"

namespace gen {

// Writes the room set first, then the contest's common set, both into the skeletons folder under
// ctx.out. The first failure is passed to ctx.fail and ends the run, so the contest files are not
// touched when the room set fails.
bool generateSkeletons(GenContext& ctx) {
    std::string err;
    const auto table = loadSpecies(ctx.recipes, &err);
    if (!table) {
        ctx.fail(err);
        return false;
    }
    const Species* own = table->find("R0030");
    // The room figure is drawn from this one species, so without it there is nothing to build.
    if (!own) {
        ctx.fail("species.json lacks the own species R0030");
        return false;
    }
    const auto dir = ctx.out / "skeletons";
    if (!writeSkeletonSet(roomSet(*own), dir / "CharTextureT.png", dir / "CharTextureX.xml", dir / "CharTextureS.xml",
                          &err)) {
        ctx.fail(err);
        return false;
    }
    if (!writeSkeletonSet(contestCommonSet(), dir / "ContestTextureT.png", dir / "ContestTextureX.xml",
                          dir / "ContestTextureS.xml", &err)) {
        ctx.fail(err);
        return false;
    }
    return true;
}

} // namespace gen
