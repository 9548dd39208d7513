// Writes a C++ source file holding the bytes of the given files and a table
// naming them.  Usage: embed_files OUT.cpp NAME=PATH ...
#include <cstdio>
#include <string>
#include <vector>

// Turns each NAME=PATH argument into a byte array as it is read and keeps its name, so the table
// can follow the arrays it points to. Output gathers in a ".tmp" file that takes the final name
// last.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: embed_files OUT.cpp NAME=PATH ...\n");
        return 2;
    }
    std::string tmp = std::string(argv[1]) + ".tmp";
    FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) {
        std::perror(tmp.c_str());
        return 1;
    }
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // Only the first "=" splits, so "a=b=c" gives name "a" and path "b=c".
        size_t eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "bad argument %s\n", argv[i]);
            return 2;
        }
        std::string name = arg.substr(0, eq), path = arg.substr(eq + 1);
        FILE* in = std::fopen(path.c_str(), "rb");
        if (!in) {
            std::perror(path.c_str());
            return 1;
        }
        std::fprintf(out, "static const unsigned char file_%d[] = {", i);
        int c, n = 0;
        while ((c = std::fgetc(in)) != EOF)
            std::fprintf(out, "%s%d,", (n++ % 32) ? "" : "\n", c);
        // The extra 0 keeps an empty file's array valid and is not counted: three bytes give four
        // elements, size 3.
        std::fprintf(out, "0};\nstatic const unsigned long size_%d = %d;\n", i, n);
        std::fclose(in);
        names.push_back(name);
    }
    std::fprintf(out, "struct embedded_file { const char* name; const unsigned char* data; unsigned long size; };\n");
    // Without the extern declaration the const table would have internal linkage.
    std::fprintf(out, "extern const embedded_file embedded_files[];\nconst embedded_file embedded_files[] = {\n");
    // Arrays carry their argument's index, so names[0] pairs with file_2.
    for (size_t k = 0; k < names.size(); ++k)
        std::fprintf(out, "  {\"%s\", file_%zu, size_%zu},\n", names[k].c_str(), k + 2, k + 2);
    std::fprintf(out, "  {nullptr, nullptr, 0}};\n");
    // Closing flushes buffered output, so it must succeed before the rename.
    if (std::fclose(out) != 0 || std::rename(tmp.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
