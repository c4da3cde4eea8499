#pragma once
// Stand-in for the exit popup of the software-drawn layer: a dim rectangle that takes every touch
// while open (the GPU stage's touches are off meanwhile). exitFunc quits.
#include <cstdint>

namespace vn {

class Main;

class PopExit {
public:
    static PopExit& getInstance();

    void setMain(Main* main) { main_ = main; }
    // Where it sits on the layer (device pixels).
    void setPosition(int x, int y) {
        x_ = x;
        y_ = y;
    }
    void open();
    void close();
    bool isOpen() const { return open_; }
    void exitFunc();

private:
    friend class GameContext;
    PopExit() = default;

    Main* main_ = nullptr;
    bool open_ = false;
    int x_ = 0, y_ = 0;
    uint64_t dim_ = 0;
};

} // namespace vn
