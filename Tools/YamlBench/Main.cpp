#include "Platform/Base/Exception.h"
#include "yaml/Collections.h"
#include "yaml/Yaml.h"

#include <cstdio>

using namespace Quillax;

/// Loads each file as a whole, in JSON mode where its name ends in ".json", and prints how many values its root holds,
/// so that a caller sees that the whole file was read.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: yaml_bench FILE...\n", stderr);
        return 2;
    }
    try {
        for (int index = 1; index < argc; ++index) {
            const TYAMLDocument document = TYAML::LoadFromFile(QString::fromLocal8Bit(argv[index]));
            std::printf("%s: %d values\n", argv[index], document.Root->GetCount());
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
