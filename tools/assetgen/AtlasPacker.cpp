/*
 * Collects named RGBA pictures, arranges them on one sheet and saves that sheet as a PNG with an
 * XML list of regions. Pictures enter through add, which turns a cairo surface into straight RGBA
 * and rejects bad or repeated ones. Writing first asks pack for a layout, then copies the pixels
 * back into a premultiplied cairo surface and adds one XML node per picture. Layout rectangles
 * keep the order of the stored pictures, and the two are matched by index.
 */
#include "AtlasPacker.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace gen {
namespace {

struct Trimmed {
    int x = 0, y = 0, w = 0, h = 0;
};

// Finds the smallest box around the pixels with nonzero alpha. The minima start past the far edges
// and the maxima at -1, so the first such pixel sets all four, and a maxX still at -1 means none
// was found.
Trimmed opaqueBounds(const PackedImage& img) {
    int minX = img.width, minY = img.height, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgba[(size_t(y) * img.width + x) * 4 + 3] != 0) {
                minX = std::min(minX, x); maxX = std::max(maxX, x);
                minY = std::min(minY, y); maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {0, 0, 1, 1}; // fully transparent: keep one pixel
    // Both ends are inclusive, hence the +1: columns 3 to 7 give a width of 5.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Shelf packing of boxes sorted tallest first into a strip of the given width; returns used height or -1.
int shelfPack(const std::vector<size_t>& order, const std::vector<Trimmed>& boxes, int width, int pad,
              std::vector<std::pair<int, int>>& pos) {
    // With width 32 and pad 2, boxes 10x8, 10x6 and 10x5 land at (2,2), (14,2) and, since 26 + 10
    // + 2 exceeds 32, at (2,12) on a new shelf. The returned height is 12 + 5 + 2 = 19.
    int x = pad, y = pad, shelf = 0;
    for (size_t i : order) {
        const Trimmed& b = boxes[i];
        // A box that fails this would not fit on an empty shelf either, so the wrap below could
        // not help it.
        if (b.w + 2 * pad > width) return -1;
        if (x + b.w + pad > width) {
            y += shelf + pad;
            x = pad;
            shelf = 0;
        }
        pos[i] = {x, y};
        x += b.w + pad;
        // Keeps the tallest box of the shelf, because the next shelf must start below it.
        shelf = std::max(shelf, b.h);
    }
    return y + shelf + pad;
}

} // namespace

PackedImage imageFromSurface(const std::string& name, cairo_surface_t* surface) {
    PackedImage img;
    img.name = name;
    // The result keeps its name but has zero width and height, which add() reads as failure.
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return img;
    cairo_surface_flush(surface);
    img.width = cairo_image_surface_get_width(surface);
    img.height = cairo_image_surface_get_height(surface);
    // Rows are stepped by cairo's stride in bytes, not by width * 4, since cairo decides the row
    // length.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    img.rgba.resize(size_t(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < img.width; ++x) {
            const uint32_t p = row[x];
            // An ARGB32 pixel is one native-endian 32-bit word with alpha in the top byte, so
            // shifts give the right channels on any byte order.
            const uint32_t a = p >> 24;
            uint8_t* o = &img.rgba[(size_t(y) * img.width + x) * 4];
            // cairo stores premultiplied colour; un-premultiply for straight RGBA.
            auto un = [a](uint32_t c) { return uint8_t(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0); };
            // With alpha 128, a stored 64 becomes (64 * 255 + 64) / 128 = 128. Zero alpha gives 0
            // and so avoids the division, and the cap at 255 keeps the cast to a byte from
            // wrapping.
            o[0] = un((p >> 16) & 0xff);
            o[1] = un((p >> 8) & 0xff);
            o[2] = un(p & 0xff);
            o[3] = uint8_t(a);
        }
    }
    return img;
}

namespace {

// Straight RGBA -> premultiplied ARGB32 rows of a cairo surface at (dx, dy), source region (sx, sy, w, h).
void blit(cairo_surface_t* dst, const PackedImage& src, int sx, int sy, int w, int h, int dx, int dy) {
    // Nothing is clipped here, so the caller must keep the region inside both the source picture
    // and the target surface.
    unsigned char* data = cairo_image_surface_get_data(dst);
    const int stride = cairo_image_surface_get_stride(dst);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(dy + y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &src.rgba[(size_t(sy + y) * src.width + sx + x) * 4];
            const uint32_t a = p[3];
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            // Pixels are replaced, not blended. Colour is scaled by alpha because ARGB32 expects
            // it: 128 at alpha 128 becomes (16384 + 127) / 255 = 64.
            row[dx + x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
    }
}

} // namespace

bool writePng(const std::filesystem::path& path, const PackedImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    blit(s, image, 0, 0, image.width, image.height, 0, 0);
    // The pixels were changed behind cairo's back, so it has to be told before it reads them
    // again.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool AtlasPacker::contains(const std::string& name) const {
    return std::any_of(images_.begin(), images_.end(), [&](const PackedImage& i) { return i.name == name; });
}

bool AtlasPacker::add(const std::string& name, cairo_surface_t* surface) {
    PackedImage img = imageFromSurface(name, surface);
    if (img.width <= 0) return false;
    // Hands over to the other overload, which checks the name and the buffer size for both ways
    // in.
    return add(std::move(img));
}

bool AtlasPacker::add(PackedImage image) {
    // blit() indexes rgba from width and height alone, so a buffer of another length must not get
    // in. Unique names keep the XML entries distinct.
    if (image.name.empty() || image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * image.height * 4 || contains(image.name))
        return false;
    images_.push_back(std::move(image));
    return true;
}

AtlasLayout AtlasPacker::pack() const {
    AtlasLayout layout;
    std::vector<Trimmed> boxes(images_.size());
    long long area = 0;
    for (size_t i = 0; i < images_.size(); ++i) {
        boxes[i] = options_.trim ? opaqueBounds(images_[i]) : Trimmed{0, 0, images_[i].width, images_[i].height};
        // Counts padding on one side per axis, as shelfPack() spends at least that much per box.
        // The cast comes before the multiplication so that the product is 64-bit.
        area += (long long)(boxes[i].w + options_.padding) * (boxes[i].h + options_.padding);
    }
    std::vector<size_t> order(images_.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting tallest first puts boxes of similar height on the same shelf and wastes less room.
    // Being stable, it leaves equal sizes in the order they were added, so the same input gives
    // the same layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (boxes[a].h != boxes[b].h) return boxes[a].h > boxes[b].h;
        return boxes[a].w > boxes[b].w;
    });

    // Try power-of-two widths.
    std::vector<std::pair<int, int>> pos(images_.size()), best;
    long long bestArea = -1;
    int bestW = 0, bestH = 0;
    for (int w = 16; w <= options_.maxSize; w *= 2) {
        // Even at full height this width has less room than the boxes need, so packing it would be
        // wasted work.
        if ((long long)w * options_.maxSize < area) continue;
        int h = shelfPack(order, boxes, w, options_.padding, pos);
        if (h < 0 || h > options_.maxSize) continue;
        // Rounds the height up to a multiple of 4, for example 19 to 20.
        h = (h + 3) & ~3;
        const long long a = (long long)w * h;
        // Smallest longest side first (textures have a size limit), then the smallest area.
        const int side = std::max(w, h), bestSide = std::max(bestW, bestH);
        // 64x128 beats 128x68: both have a longest side of 128, but the areas are 8192 and 8704.
        // Positions are copied because the next width overwrites pos.
        if (bestArea < 0 || side < bestSide || (side == bestSide && a < bestArea)) {
            bestArea = a; bestW = w; bestH = h; best = pos;
        }
    }
    // Width 0 is the sign that no width worked, and write() tests for it.
    if (bestArea < 0) return layout;

    layout.width = bestW;
    layout.height = bestH;
    for (size_t i = 0; i < images_.size(); ++i) {
        PackedRect r;
        r.name = images_[i].name;
        r.x = best[i].first;
        r.y = best[i].second;
        r.width = boxes[i].w;
        r.height = boxes[i].h;
        r.trimmed = options_.trim && (boxes[i].w != images_[i].width || boxes[i].h != images_[i].height);
        if (r.trimmed) {
            // Frame offsets are negative: a 100x80 picture whose opaque box starts at (10,5) gets
            // frameX -10 and frameY -5 with a 100x80 frame. write() negates them again to find the
            // source corner.
            r.frameX = -boxes[i].x;
            r.frameY = -boxes[i].y;
            r.frameWidth = images_[i].width;
            r.frameHeight = images_[i].height;
        }
        layout.rects.push_back(r);
    }
    return layout;
}

bool AtlasPacker::write(const std::filesystem::path& pngPath, const std::filesystem::path& xmlPath,
                        std::string* error) const {
    auto failWith = [&](std::string msg) {
        if (error) *error = std::move(msg);
        return false;
    };
    // Tested before packing, because pack() with no pictures still returns a nonzero width at the
    // default options.
    if (images_.empty()) return failWith("atlas " + pngPath.filename().string() + " has no pictures");
    AtlasLayout layout = pack();
    if (layout.width == 0) return failWith("atlas " + pngPath.filename().string() + " does not fit");

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
    // blit() touches just the picture rectangles, so the padding and unused space keep these zeros
    // and stay transparent.
    std::memset(cairo_image_surface_get_data(s), 0, size_t(cairo_image_surface_get_stride(s)) * layout.height);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("TextureAtlas");
    root.append_attribute("imagePath") = pngPath.filename().string().c_str();
    for (size_t i = 0; i < images_.size(); ++i) {
        const PackedRect& r = layout.rects[i];
        const int sx = r.trimmed ? -r.frameX : 0, sy = r.trimmed ? -r.frameY : 0;
        blit(s, images_[i], sx, sy, r.width, r.height, r.x, r.y);
        pugi::xml_node n = root.append_child("SubTexture");
        n.append_attribute("name") = r.name.c_str();
        n.append_attribute("x") = r.x;
        n.append_attribute("y") = r.y;
        n.append_attribute("width") = r.width;
        n.append_attribute("height") = r.height;
        if (r.trimmed) {
            n.append_attribute("frameX") = r.frameX;
            n.append_attribute("frameY") = r.frameY;
            n.append_attribute("frameWidth") = r.frameWidth;
            n.append_attribute("frameHeight") = r.frameHeight;
        }
    }
    cairo_surface_mark_dirty(s);
    const bool pngOk = cairo_surface_write_to_png(s, pngPath.string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!pngOk) return failWith("cannot write " + pngPath.string());
    // Saved last, so a failed PNG never gets a new XML beside it.
    if (!doc.save_file(xmlPath.string().c_str(), "  ")) return failWith("cannot write " + xmlPath.string());
    return true;
}

} // namespace gen
