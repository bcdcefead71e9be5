// life-pattern: converts Life patterns between the formats the game reads, and
// tells what a pattern file holds.
//
//   life-pattern convert IN OUT [--size W,H] [--at X,Y] [--life-1.05]
//   life-pattern info FILE
//   life-pattern run IN [OUT] --generations N [--rule R] [--torus] [--size W,H]
//
// Formats go by extension: .rle, .cells, .lif or .life (Life 1.06 or 1.05 as
// the first line says; written, Life 1.06 unless --life-1.05 asks), .mc
// (macrocell, read only), .sav (the game's world), each also gzip-compressed
// with ".gz" after it. A .sav written is a 300 x 250 world unless --size says
// otherwise, with the pattern in its middle unless --at names the grid
// position (from 0, 0 at the top left) of the pattern's top-left cell. A
// pattern's rule and grid are kept (an RLE's header, a .sav's rule line).
//
// run steps a pattern in a world of its own, with no display: the world is
// W x H from --size, else the pattern file's grid, else the pattern with a
// margin of `runMargin` cells on every side; its rule is --rule, else the
// file's, else Conway's; it is a torus with --torus or where the file's grid
// is one. The pattern starts in the world's middle. It prints the world, the
// population after N generations and the live cells' area, and writes OUT
// (a .sav the whole world, another format the live area) when given.
// Exit status: 0 done, 1 a file could not be read or written, its extension
// naming no format included (one line on standard error says why), 2 the
// command line is wrong (with the usage).
#include "patterns/PatternFile.h"
#include "patterns/PatternFormat.h"
#include "patterns/PatternWorld.h"
#include "world/Diagnostics.h"
#include "world/World.h"
#include "world/WorldFormat.h"

#include <algorithm>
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
    "FILE |\n"
    "       life-pattern run IN [OUT] --generations N [--rule R] [--torus] [--size W,H]";

// The game's own world, and the largest one --size may ask for.
const Point defaultWorld(300, 250);
const uint32_t smallestWorld = 25;
const uint32_t largestWorld = 4096;
// The largest pattern read when no world bounds it: four bytes a live cell,
// 64 MiB should every one of them live.
const Point largestPattern(4096, 4096);
// The dead cells run puts on each side of a pattern whose world no option
// and no grid sizes.
const uint32_t runMargin = 32;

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

// The rule in B/S notation, with its name where it has one.
std::string ruleText(const Rule& rule) {
    char text[Rule::textSize];
    rule.write(text);
    const char* name = rule.name();
    return name != nullptr ? std::string(text) + " (" + name + ")" : std::string(text);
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
    // Only what differs from a plain Life pattern, so that those print as
    // they always did.
    if (pattern.hasRule() && !pattern.getRule().isConway()) {
        std::printf("rule: %s\n", ruleText(pattern.getRule()).c_str());
    }
    if (pattern.hasGrid()) {
        std::printf("grid: %s %u x %u\n",
                    pattern.getGridTopology() == TOPOLOGY_TORUS ? "torus" : "bounded",
                    pattern.getGridSize().x, pattern.getGridSize().y);
    }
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

int run(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::optional<Point> worldSize;
    std::optional<uint32_t> generations;
    std::optional<Rule> rule;
    bool torus = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--size" || arg == "--generations" || arg == "--rule";
        if (takesValue && i + 1 == args.size()) {
            return badUsage(arg + " needs a value");
        }
        if (arg == "--size") {
            worldSize = parsePair(args[++i]);
            if (!worldSize) {
                return badUsage("--size takes two whole numbers as W,H, not '" + args[i] + "'");
            }
        } else if (arg == "--generations") {
            const std::string& value = args[++i];
            unsigned long count = 0;
            char extra = 0;
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
                value.size() > 10 || std::sscanf(value.c_str(), "%lu%c", &count, &extra) != 1 ||
                count > 0xffffffffUL) {
                return badUsage("--generations takes a whole number up to 4294967295, not '" +
                                value + "'");
            }
            generations = uint32_t(count);
        } else if (arg == "--rule") {
            Rule read;
            const Rule::Problem problem = Rule::parse(args[++i].c_str(), read);
            if (problem != Rule::RULE_OK) {
                return badUsage(std::string("--rule: ") + Rule::describe(problem));
            }
            rule = read;
        } else if (arg == "--torus") {
            torus = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return badUsage("unknown option '" + arg + "'");
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty() || files.size() > 2) {
        return badUsage("run takes IN and, if it is to be written, OUT");
    }
    if (!generations) {
        return badUsage("run needs --generations N");
    }
    if (files.size() == 2) {
        const std::string problem = outputProblem(files[1]);
        if (!problem.empty()) {
            return failed(problem.c_str());
        }
    }
    if (worldSize && (worldSize->x < 2 || worldSize->y < 2 || worldSize->x > largestWorld ||
                      worldSize->y > largestWorld)) {
        return badUsage("--size must lie between 2,2 and 4096,4096");
    }

    Pattern pattern;
    PatternError error;
    if (!readPatternFile(files[0].c_str(), worldSize.value_or(largestPattern), pattern, error)) {
        return failed(error.getMessage());
    }
    const Point size = pattern.getSize();
    const Point world = worldSize ? *worldSize
                        : pattern.hasGrid()
                            ? pattern.getGridSize()
                            : Point(std::max(size.x + 2 * runMargin, smallestWorld),
                                    std::max(size.y + 2 * runMargin, smallestWorld));
    if (world.x < 2 || world.y < 2 || world.x > largestWorld || world.y > largestWorld) {
        char message[120];
        std::snprintf(message, sizeof message,
                      "a world of %u x %u cells is not between 2 x 2 and 4096 x 4096", world.x,
                      world.y);
        return failed(message);
    }
    if (size.x > world.x || size.y > world.y) {
        char message[120];
        std::snprintf(message, sizeof message,
                      "a pattern of %u x %u cells does not fit a %u x %u world", size.x, size.y,
                      world.x, world.y);
        return failed(message);
    }
    const PatternFormat outFormat =
        files.size() == 2 ? patternFormatOf(files[1].c_str()) : PATTERN_UNKNOWN;
    if (outFormat == PATTERN_SAV && (world.x < smallestWorld || world.y < smallestWorld)) {
        return failed("a .sav holds a world of 25 x 25 cells or more");
    }

    World life(world);
    life.setRule(rule.value_or(pattern.getRule()));
    life.setTopology(torus || (pattern.hasGrid() && pattern.getGridTopology() == TOPOLOGY_TORUS)
                         ? TOPOLOGY_TORUS
                         : TOPOLOGY_BOUNDED);
    placePattern(life, pattern, Point((world.x - size.x) / 2, (world.y - size.y) / 2));
    for (uint32_t g = 0; g < *generations; ++g) {
        life.step();
    }

    Point topLeft, area;
    findLiveArea(life, topLeft, area);
    std::printf("world: %u x %u, %s, rule %s\ngenerations: %u\npopulation: %u\n", world.x, world.y,
                life.getTopology() == TOPOLOGY_TORUS ? "torus" : "bounded",
                ruleText(life.getRule()).c_str(), *generations, life.getPopulation());
    if (area.x == 0) {
        std::printf("live area: none\n");
    } else {
        std::printf("live area: %u x %u from %u,%u to %u,%u\n", area.x, area.y, topLeft.x,
                    topLeft.y, topLeft.x + area.x - 1, topLeft.y + area.y - 1);
    }
    if (files.size() < 2) {
        return 0;
    }
    std::ostringstream text;
    if (outFormat == PATTERN_SAV) {
        text << life;
    } else {
        Pattern result;
        if (!captureLiveArea(life, result)) {
            return failed("not enough memory for the live area");
        }
        result.setRule(life.getRule());
        result.setGrid(life.getTopology(), world);
        writePattern(text, outFormat, result);
    }
    if (!replaceFile(files[1].c_str(), text.str(), error)) {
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
    if (command == "run") {
        return run(args);
    }
    return badUsage("unknown command '" + command + "'");
}
