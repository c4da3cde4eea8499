// The game executable: starts the client (and, unless told otherwise, an embedded server).
#include <cstdio>

int main(int, char**) {
    std::puts("vuvidu: not built yet");
    return 0;
}
