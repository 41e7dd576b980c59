#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Template.h"

namespace engine {

class Log;

// Why a relative asset path is refused (absolute, empty, or climbing out with ".."), or nothing
// when it is acceptable.
std::optional<std::string> CheckAssetRelativePath(std::string_view relativePath);

// The asset folder found beside the executable (assets/ or ../assets/), else the source tree's.
std::filesystem::path DefaultAssetRoot();

// Maps resource paths (the strings of the configuration, such as a tower's prefab path) to
// templates, and relative file paths to files inside the asset folder only.
class Resources {
public:
    explicit Resources(Log& log) : log_(log), assetRoot_(DefaultAssetRoot()) {}

    const std::filesystem::path& assetRoot() const { return assetRoot_; }
    void SetAssetRoot(std::filesystem::path root) { assetRoot_ = std::move(root); }
    // The file under the asset folder, or nothing (with an error line) for a refused path.
    std::optional<std::filesystem::path> ResolveAssetPath(std::string_view relativePath) const;

    void AddTemplate(std::string path, TemplateRef source);
    bool HasTemplate(std::string_view path) const;
    // The template at `path`, or nullptr with an error line naming the path.
    TemplateRef LoadTemplate(std::string_view path) const;

private:
    Log& log_;
    std::filesystem::path assetRoot_;
    std::map<std::string, TemplateRef, std::less<>> templates_;
};

}  // namespace engine
