// vuvidu-server: the game server and portal as a stand-alone service.
#include <cstdio>

int main(int, char**) {
    std::puts("vuvidu-server: not built yet");
    return 0;
}
