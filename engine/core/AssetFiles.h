#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources;

// Resource paths name an asset by its kind and its name, as the game's data writes them. The
// kind prefixes below (matched case-sensitively) are the one place where they meet the folders
// of the asset tree:
//   "Fonts/…"  → assets/fonts/…
//   "Images/…" → assets/images/…
//   "Sounds/…" → assets/sounds/…
// Any other path is taken relative to the asset folder as it is.
std::string AssetFilePath(std::string_view resourcePath);

// Why FindAssetFile refuses a resource path whatever the files are (empty, absolute, or climbing
// out of the asset folder with ".."), or nothing when it may name a file. Data that names files
// can be checked with it when it is read.
std::optional<std::string> CheckResourcePath(std::string_view resourcePath);

// The file of a resource: the mapped path as given, then with each extension appended (".png",
// or "png": the dot is added), the first that is a regular file. Nothing for a missing file or
// a refused path (absolute, or climbing out with ".."). Logs nothing: the caller names the
// missing resource once, in its own words.
std::optional<std::filesystem::path> FindAssetFile(
    const Resources& resources, std::string_view resourcePath,
    std::initializer_list<std::string_view> extensions = {});

// Why FindAssetFile found nothing, for an error line: "no file at /…/images/coin (nor with .png)"
// or "refused: absolute paths are not allowed".
std::string DescribeMissingAsset(const Resources& resources, std::string_view resourcePath,
                                 std::initializer_list<std::string_view> extensions = {});

}  // namespace engine
