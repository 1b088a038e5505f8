// The program a test release delivers: it writes its command line, one argument a line, to
// the file named by ZUV_UPDATE_STUB_MARKER and ends.

#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    const char* marker = std::getenv("ZUV_UPDATE_STUB_MARKER");
    if (marker == nullptr) {
        return 2;
    }
    std::ofstream out(marker, std::ios::binary);
    for (int i = 0; i < argc; ++i) {
        out << argv[i] << '\n';
    }
    return out ? 0 : 1;
}
