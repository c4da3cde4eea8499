// The local record files can be damaged or edited: whatever bytes a file holds, private storage
// reads it as a record or as absent, and the steps the record readers take on its members (the
// tolerant getters, the customer-number cipher, the local date of a stored time) hold for any value.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"
#include "util/EncDec.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"com.ulo.nu.custno", "com.ulo.nu.userdata", "com.ulo.nu.makerdata", "com.ulo.nu.upg",
                              "com.ulo.nu.vuvidu", "com.ulo.nu.option",   "com.ulo.nu.newitem",   "com.ulo.nu.newgame",
                              "com.ulo.nu.contest", "com.ulo.nu.trophy",  "com.ulo.nu.data1",     "com.ulo.nu.videoad"};

eng::Storage& storage() {
    static eng::Storage* st = [] {
        const fs::path dir = fs::temp_directory_path() / ("vn-records-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        auto* s = new eng::Storage(dir);
        s->setSyncWrites(false);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(storage().root(), ec);
        });
        return s;
    }();
    return *st;
}

void readValue(const eng::Json& v) {
    if (const auto n = eng::integerOf(v)) (void)eng::localDate(*n);
    if (const auto d = eng::numberOf(v); d && !std::isfinite(*d)) __builtin_trap();
    (void)eng::toReal(v);
    (void)eng::toBool(v);
    const std::string t = eng::toText(v);
    // The cipher keeps the length and undoes itself for any text.
    const std::string plain = vn::EncDec::decrypt0(t);
    if (plain.size() != t.size() || vn::EncDec::encrypt0(plain) != t) __builtin_trap();
}

void walk(const eng::Json& v, int depth) {
    if (depth > 3) return;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            (void)eng::getInt(v, it.key());
            (void)eng::getReal(v, it.key());
            (void)eng::getText(v, it.key());
            readValue(it.value());
            walk(it.value(), depth + 1);
        }
    } else if (v.is_array()) {
        for (const auto& e : v) {
            readValue(e);
            walk(e, depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    eng::Storage& st = storage();
    const std::string name = kFiles[data[0] % std::size(kFiles)];
    if (!st.writeBytes(name, std::span(data + 1, size - 1))) __builtin_trap();
    const auto rec = st.readRecord(name);
    if (rec) {
        walk(*rec, 0);
        // Rewritten, it reads back the same.
        if (!st.writeRecord(name, *rec)) __builtin_trap();
        const auto again = st.readRecord(name);
        if (!again || *again != *rec) __builtin_trap();
    }
    if (!st.remove(name) || st.exists(name) || st.readRecord(name)) __builtin_trap();
    return 0;
}
