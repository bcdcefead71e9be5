// life-pattern: converts Life patterns between the formats the game reads, and
// tells what a pattern file holds.
//
//   life-pattern convert IN OUT [--size W,H] [--at X,Y] [--life-1.05]
//   life-pattern info FILE
//
// Formats go by extension: .rle, .cells, .lif or .life (Life 1.06 or 1.05 as
// the first line says; written, Life 1.06 unless --life-1.05 asks), .mc
// (macrocell, read only), .sav (the game's world), each also gzip-compressed
// with ".gz" after it. A .sav written is a 300 x 250 world unless --size says
// otherwise, with the pattern in its middle unless --at names the grid
// position (from 0, 0 at the top left) of the pattern's top-left cell.
// Exit status: 0 done, 1 a file could not be read or written, its extension
// naming no format included (one line on standard error says why), 2 the
// command line is wrong (with the usage).
#include "patterns/PatternFile.h"
#include "patterns/PatternFormat.h"
#include "world/Diagnostics.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const usage =
    "usage: life-pattern convert IN OUT [--size W,H] [--at X,Y] [--life-1.05] | life-pattern info "
    "FILE";

// The game's own world, and the largest one --size may ask for.
const Point defaultWorld(300, 250);
const uint32_t smallestWorld = 25;
const uint32_t largestWorld = 4096;
// The largest pattern read when no world bounds it: four bytes a live cell,
// 64 MiB should every one of them live.
const Point largestPattern(4096, 4096);

int badUsage(const std::string& why) {
    printShownLine("life-pattern: ", why.c_str());
    std::fprintf(stderr, "%s\n", usage);
    return 2;
}

int failed(const char* message) {
    printShownLine("life-pattern: ", message);
    return 1;
}

// "W,H" as two whole numbers, nothing else.
std::optional<Point> parsePair(const std::string& text) {
    unsigned long first = 0, second = 0;
    char comma = 0, extra = 0;
    if (text.find_first_not_of("0123456789,") != std::string::npos ||
        std::sscanf(text.c_str(), "%lu%c%lu%c", &first, &comma, &second, &extra) != 3 ||
        comma != ',' || first > 0xffffffffUL || second > 0xffffffffUL) {
        return std::nullopt;
    }
    return Point(uint32_t(first), uint32_t(second));
}

// Why OUT cannot be written in the format its extension names, or "".
std::string outputProblem(const std::string& name) {
    switch (patternFormatOf(name.c_str())) {
    case PATTERN_UNKNOWN:
        return name + ": not a pattern file to write (.rle, .cells, .lif, .life or .sav, each " +
               "also .gz)";
    case PATTERN_MACROCELL:
        return name + ": macrocell is read, not written";
    default:
        return "";
    }
}

int info(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return badUsage("info takes one file");
    }
    Pattern pattern;
    PatternError error;
    if (!readPatternFile(args[0].c_str(), largestPattern, pattern, error)) {
        return failed(error.getMessage());
    }
    const char* name = pattern.getName();
    std::fputs("name: ", stdout);
    writeShown(stdout, name[0] != '\0' ? name : "(none)");
    std::printf("\nsize: %u x %u\npopulation: %u\n", pattern.getSize().x, pattern.getSize().y,
                pattern.getPopulation());
    return 0;
}

int convert(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::optional<Point> worldSize, at;
    bool life105 = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool isSize = args[i] == "--size";
        if (args[i] == "--life-1.05") {
            life105 = true;
            continue;
        }
        if (isSize || args[i] == "--at") {
            if (i + 1 == args.size()) {
                return badUsage(args[i] + " needs a value");
            }
            const std::optional<Point> value = parsePair(args[++i]);
            if (!value) {
                return badUsage(args[i - 1] + " takes two whole numbers as N,M, not '" + args[i] +
                                "'");
            }
            (isSize ? worldSize : at) = value;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return badUsage("unknown option '" + args[i] + "'");
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) {
        return badUsage("convert takes two files, IN and OUT");
    }
    PatternFormat outFormat = patternFormatOf(files[1].c_str());
    if (outFormat != PATTERN_SAV && (worldSize || at)) {
        return badUsage("--size and --at are for a .sav output only");
    }
    if (life105) {
        if (outFormat != PATTERN_LIFE_106) {
            return badUsage("--life-1.05 is for a .lif or .life output only");
        }
        outFormat = PATTERN_LIFE_105;
    }
    const Point world = worldSize.value_or(defaultWorld);
    if (world.x < smallestWorld || world.y < smallestWorld || world.x > largestWorld ||
        world.y > largestWorld) {
        return badUsage("--size must lie between 25,25 and 4096,4096");
    }

    const std::string problem = outputProblem(files[1]);
    if (!problem.empty()) {
        return failed(problem.c_str());
    }
    Pattern pattern;
    PatternError error;
    const Point limit = outFormat == PATTERN_SAV ? world : largestPattern;
    if (!readPatternFile(files[0].c_str(), limit, pattern, error)) {
        return failed(error.getMessage());
    }
    std::ostringstream text;
    if (outFormat == PATTERN_SAV) {
        const Point size = pattern.getSize();
        const Point place = at.value_or(Point((world.x - size.x) / 2, (world.y - size.y) / 2));
        if (!writeSav(text, pattern, world, place)) {
            char message[160];
            std::snprintf(message, sizeof message,
                          "a pattern of %u x %u cells at %u,%u does not fit a %u x %u world",
                          size.x, size.y, place.x, place.y, world.x, world.y);
            return failed(message);
        }
    } else {
        writePattern(text, outFormat, pattern);
    }
    std::string bytes = text.str();
    if (isGzipName(files[1].c_str())) {
        std::string compressed;
        if (!gzipText(bytes, compressed)) {
            return failed((files[1] + ": not enough memory to compress").c_str());
        }
        bytes.swap(compressed);
    }
    if (!replaceFile(files[1].c_str(), bytes, error)) {
        return failed(error.getMessage());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit fails the write with EFBIG, which is reported, rather
    // than ending the tool without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 2) {
        return badUsage("no command");
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "convert") {
        return convert(args);
    }
    if (command == "info") {
        return info(args);
    }
    return badUsage("unknown command '" + command + "'");
}
