/*
 * Turns resource paths into files under the asset root. A path is first mapped to its folder, then
 * checked, and only then looked up on disk; DescribeMissingAsset repeats the mapping and check to
 * explain a failed lookup.
 */
#include "engine/core/AssetFiles.h"

#include <array>
#include <system_error>
#include <utility>

#include "engine/core/Resources.h"

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kKindFolders{{
    {"Fonts/", "fonts/"},
    {"Images/", "images/"},
    {"Sounds/", "sounds/"},
}};

bool IsRegularFile(const std::filesystem::path& path) {
    // The error_code overload returns false where the other would throw, so an unreadable path
    // simply counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// ".png" for ".png" or "png". Appended rather than written "." + name, which g++ 12 warns about
// (-Wrestrict) in optimized builds.
std::string DottedExtension(std::string_view extension) {
    std::string dotted;
    if (!extension.starts_with('.')) {
        dotted += '.';
    }
    dotted += extension;
    return dotted;
}

}  // namespace

std::string AssetFilePath(std::string_view resourcePath) {
    for (const auto& [prefix, folder] : kKindFolders) {
        // "Images/coin" becomes "images/coin"; "images/coin" matches no prefix and passes through
        // unchanged.
        if (resourcePath.starts_with(prefix)) {
            return std::string(folder) + std::string(resourcePath.substr(prefix.size()));
        }
    }
    return std::string(resourcePath);
}

std::optional<std::string> CheckResourcePath(std::string_view resourcePath) {
    // The mapped path is checked, as that is what gets joined to the asset root.
    return CheckAssetRelativePath(AssetFilePath(resourcePath));
}

std::optional<std::filesystem::path> FindAssetFile(
    const Resources& resources, std::string_view resourcePath,
    std::initializer_list<std::string_view> extensions) {
    // A value here is the reason for refusal. The check must precede the join below, because
    // joining an absolute path with operator/ would discard the asset root.
    if (CheckResourcePath(resourcePath)) {
        return std::nullopt;
    }
    const std::string relative = AssetFilePath(resourcePath);
    const std::filesystem::path base = resources.assetRoot() / std::filesystem::path(relative);
    if (IsRegularFile(base)) {
        return base;
    }
    for (const std::string_view extension : extensions) {
        std::filesystem::path candidate = base;
        // Appending with += keeps dots already in the name: "coin.v2" becomes "coin.v2.png", where
        // replace_extension would give "coin.png".
        candidate += DottedExtension(extension);
        if (IsRegularFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string DescribeMissingAsset(const Resources& resources, std::string_view resourcePath,
                                 std::initializer_list<std::string_view> extensions) {
    // A refused path was never looked up, so the refusal is given instead of a list of places
    // tried.
    if (auto problem = CheckResourcePath(resourcePath)) {
        return "refused: " + *problem;
    }
    const std::string relative = AssetFilePath(resourcePath);
    std::string text =
        "no file at " + (resources.assetRoot() / std::filesystem::path(relative)).string();
    if (extensions.size() > 0) {
        text += " (nor with";
        for (const std::string_view extension : extensions) {
            text += ' ';
            text += DottedExtension(extension);
        }
        text += ")";
    }
    return text;
}

}  // namespace engine
