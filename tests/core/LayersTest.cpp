// Reads the includes of the tree against the layer order written in docs/layers.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = ORRERY_SOURCE_DIR;

struct Layer {
    std::string name;
    std::vector<std::string> paths;
};

struct Include {
    std::string target;
    int line;
};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> tableCells(const std::string& row) {
    std::vector<std::string> cells;
    size_t start = row.find('|') + 1;
    for (size_t end = row.find('|', start); end != std::string::npos; end = row.find('|', start)) {
        const std::string cell = row.substr(start, end - start);
        const size_t first = cell.find_first_not_of(' ');
        cells.push_back(
            first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
        start = end + 1;
    }
    return cells;
}

std::vector<std::string> quotedPaths(const std::string& cell) {
    std::vector<std::string> paths;
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const size_t close = cell.find('`', open + 1);
        if (close == std::string::npos)
            break;
        paths.push_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return paths;
}

// The rows of a table of docs/layers.md, bottom first, each with the paths of its last column that start
// with one of the prefixes.
std::vector<Layer> readTable(const std::string& section, const std::vector<std::string>& prefixes) {
    std::ifstream doc(kRoot / "docs/layers.md");
    std::vector<Layer> layers;
    std::string line;
    bool inSection = false;
    while (std::getline(doc, line)) {
        if (startsWith(line, "## "))
            inSection = line == section;
        if (!inSection || !startsWith(line, "|"))
            continue;
        const std::vector<std::string> cells = tableCells(line);
        if (cells.size() < 3)
            continue;
        Layer layer{cells.front(), {}};
        for (const std::string& path : quotedPaths(cells.back())) {
            const bool wanted = std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& prefix) {
                return startsWith(path, prefix);
            });
            if (wanted)
                layer.paths.push_back(path);
        }
        if (!layer.paths.empty())
            layers.push_back(layer);
    }
    return layers;
}

std::vector<Layer> readCoreLayers() {
    return readTable("## Core, bottom to top", {"core/"});
}

// The libraries with their folders, bottom first.
std::vector<Layer> readLibraries() {
    std::vector<Layer> libraries = readTable("## Libraries, bottom to top", {""});
    for (Layer& library : libraries)
        std::erase_if(library.paths,
                      [](const std::string& path) { return path.empty() || path.back() != '/'; });
    std::erase_if(libraries, [](const Layer& library) { return library.paths.empty(); });
    return libraries;
}

// The layer of a path: the row with the longest path that starts it.
std::optional<size_t> layerOf(const std::vector<Layer>& layers, const std::string& path) {
    std::optional<size_t> found;
    size_t longest = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        for (const std::string& prefix : layers[i].paths) {
            if (startsWith(path, prefix) && prefix.size() > longest) {
                found = i;
                longest = prefix.size();
            }
        }
    }
    return found;
}

// The includes of a source file with their line numbers: the quoted ones, or with angle the ones in <>.
std::vector<Include> includesOf(const fs::path& file, bool angle = false) {
    std::ifstream in(file);
    std::vector<Include> includes;
    std::string line;
    const std::string directive = angle ? "#include <" : "#include \"";
    const char close = angle ? '>' : '"';
    for (int number = 1; std::getline(in, line); ++number) {
        const size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || !startsWith(line.substr(hash), directive))
            continue;
        const size_t open = hash + directive.size();
        const size_t end = line.find(close, open);
        if (end != std::string::npos)
            includes.push_back({line.substr(open, end - open), number});
    }
    return includes;
}

bool isSkCompatPublic(const std::string& include) {
    return startsWith(include, "include/") || startsWith(include, "modules/");
}

bool isSource(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".c" || extension == ".hpp";
}

// The sources below folder, as paths from the repository root.
std::vector<std::string> sourcesBelow(const fs::path& folder) {
    std::vector<std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && isSource(entry.path()))
            sources.push_back(entry.path().lexically_relative(kRoot).generic_string());
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

// A library's private folder, as the include prefixes that reach it ("*" stands for one folder name),
// and the folders allowed to include it.
struct PrivateFolder {
    std::vector<std::string> includePrefixes;
    std::vector<std::string> owners;
};

const PrivateFolder kPrivateFolders[] = {
    {{"src/", "skcompat/src/", "modules/*/src/", "skcompat/modules/*/src/"},
     {"skcompat/", "tests/skcompat/", "bench/skcompat/"}},
};

bool startsWithPattern(const std::string& text, const std::string& pattern) {
    size_t t = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] == '*') {
            t = text.find('/', t);
            if (t == std::string::npos)
                return false;
        } else if (t >= text.size() || text[t++] != pattern[p]) {
            return false;
        }
    }
    return true;
}

// The top-level folders that hold code of the project (build trees, tools and hidden folders aside).
std::vector<fs::path> codeFolders() {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(kRoot)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name.front() != '.' && !startsWith(name, "build") && name != "tools")
            folders.push_back(entry.path());
    }
    return folders;
}

TEST(Layers, TheDocumentNamesCoresLayersBottomFirst) {
    const std::vector<Layer> layers = readCoreLayers();
    ASSERT_FALSE(layers.empty()) << "docs/layers.md has no Core table";
    EXPECT_EQ(layerOf(layers, "core/values/Num.h"), 0u);
    EXPECT_LT(layerOf(layers, "core/values/Var.h"), layerOf(layers, "core/values/handlers/X.h"));
    EXPECT_LT(layerOf(layers, "core/nodes/data/X.h"), layerOf(layers, "core/graph/X.h"));
    EXPECT_LT(layerOf(layers, "core/graph/X.h"), layerOf(layers, "core/nodes/X.h"));
}

TEST(Layers, CoreIncludesNameTheirLibraryAndPointDownTheOrder) {
    const std::vector<Layer> layers = readCoreLayers();
    ASSERT_FALSE(layers.empty());
    for (const std::string& file : sourcesBelow(kRoot / "core")) {
        const std::optional<size_t> own = layerOf(layers, file);
        if (!own) {
            ADD_FAILURE() << file << " lies in no layer of docs/layers.md";
            continue;
        }
        for (const Include& include : includesOf(kRoot / file)) {
            const std::string where =
                file + ":" + std::to_string(include.line) + " includes " + include.target;
            if (!startsWith(include.target, "core/")) {
                if (!isSkCompatPublic(include.target))
                    ADD_FAILURE() << where << ", which names no library from the repository root";
                continue;
            }
            const std::optional<size_t> target = layerOf(layers, include.target);
            if (!target)
                ADD_FAILURE() << where << ", which lies in no layer of docs/layers.md";
            else if (*target > *own)
                ADD_FAILURE() << where << ": " << layers[*target].name << " sits above " << layers[*own].name;
        }
    }
}

TEST(Layers, TheDocumentNamesTheLibrariesBottomFirst) {
    const std::vector<Layer> libraries = readLibraries();
    ASSERT_FALSE(libraries.empty()) << "docs/layers.md has no table of libraries";
    EXPECT_EQ(layerOf(libraries, "core/graph/X.h"), 0u);
    EXPECT_LT(layerOf(libraries, "core/X.h"), layerOf(libraries, "api/X.h"));
    EXPECT_LT(layerOf(libraries, "api/X.h"), layerOf(libraries, "applayer/app/X.h"));
}

TEST(Layers, LibrariesIncludeOnlyThemselvesAndTheLibrariesBelow) {
    const std::vector<Layer> libraries = readLibraries();
    ASSERT_FALSE(libraries.empty());
    for (size_t own = 0; own < libraries.size(); ++own) {
        for (const std::string& folder : libraries[own].paths) {
            if (!fs::is_directory(kRoot / folder))
                continue;
            for (const std::string& file : sourcesBelow(kRoot / folder)) {
                for (const Include& include : includesOf(kRoot / file)) {
                    if (isSkCompatPublic(include.target))
                        continue;
                    const std::string where =
                        file + ":" + std::to_string(include.line) + " includes " + include.target;
                    const std::optional<size_t> target = layerOf(libraries, include.target);
                    if (!target)
                        ADD_FAILURE() << where << ", which names no library from the repository root";
                    else if (*target > own)
                        ADD_FAILURE() << where << ": " << libraries[*target].name << " sits above "
                                      << libraries[own].name;
                }
            }
        }
    }
}

TEST(Layers, CoreIncludesNoQt) {
    for (const std::string& file : sourcesBelow(kRoot / "core")) {
        for (const Include& include : includesOf(kRoot / file, true)) {
            if (startsWith(include.target, "Q") || startsWith(include.target, "qt"))
                ADD_FAILURE() << file << ":" << include.line << " includes <" << include.target
                              << ">: Core knows no Qt";
        }
    }
}

TEST(Layers, PrivateFoldersAreIncludedOnlyByTheirOwners) {
    for (const fs::path& folder : codeFolders()) {
        for (const std::string& file : sourcesBelow(folder)) {
            for (const PrivateFolder& privateFolder : kPrivateFolders) {
                const bool owner = std::any_of(privateFolder.owners.begin(), privateFolder.owners.end(),
                                               [&](const std::string& o) { return startsWith(file, o); });
                if (owner)
                    continue;
                for (const Include& include : includesOf(kRoot / file)) {
                    const bool intoPrivate = std::any_of(
                        privateFolder.includePrefixes.begin(), privateFolder.includePrefixes.end(),
                        [&](const std::string& p) { return startsWithPattern(include.target, p); });
                    if (intoPrivate)
                        ADD_FAILURE() << file << ":" << include.line << " includes " << include.target
                                      << ", which is private to " << privateFolder.owners.front();
                }
            }
        }
    }
}

} // namespace
