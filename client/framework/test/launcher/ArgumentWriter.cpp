// A program that writes the arguments it received (not its own name) to the FIFO that
// LAUNCH_TEST_OUTPUT names, each followed by a zero byte, and ends. Started as an object
// server ("-Embedding") it serves nothing and ends at once, as a program that is no server.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "-Embedding") == 0)
        return 1;
    const char* output = std::getenv("LAUNCH_TEST_OUTPUT");
    if (output == nullptr)
        return 2;
    std::FILE* file = std::fopen(output, "wb");
    if (file == nullptr)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, file);
    return std::fclose(file) == 0 ? 0 : 4;
}
