/*
 * Checks relative asset paths against the asset root and keeps a table of templates by path.
 * ResolveAssetPath joins a path to the root after CheckAssetRelativePath accepts it. Refused paths
 * and unknown templates are logged and come back as empty results, not as exceptions.
 */
#include "engine/core/Resources.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::string> CheckAssetRelativePath(std::string_view relativePath) {
    if (relativePath.empty()) {
        return "the path is empty";
    }
    const std::filesystem::path path(relativePath);
    // On Windows a path such as "C:x" or "\x" is rooted without being absolute, and joining it
    // with / could discard part of the asset root.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return "absolute paths are not allowed";
    }
    // Whole parts are compared, so "a..b/c" passes, while "a/../b" is refused although it stays
    // inside.
    for (const auto& part : path) {
        if (part == "..") {
            return "\"..\" is not allowed";
        }
    }
    return std::nullopt;
}

std::filesystem::path DefaultAssetRoot() {
#if !defined(__EMSCRIPTEN__)
    // Under Emscripten /proc/self/exe is node itself, or nothing in a browser.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate :
             {exe.parent_path() / "assets", exe.parent_path() / ".." / "assets"}) {
            if (std::filesystem::is_directory(candidate, error)) {
                // Folds the ".." of the second candidate into a plain path.
                return std::filesystem::weakly_canonical(candidate, error);
            }
        }
    }
#else
    // In a browser the assets are preloaded at /assets; under node the source tree is read.
    std::error_code error;
    if (std::filesystem::is_directory("/assets", error)) {
        return "/assets";
    }
#endif
#ifdef SKERRY_SOURCE_ASSET_DIR
    return SKERRY_SOURCE_ASSET_DIR;
#else
    return "assets";
#endif
}

std::optional<std::filesystem::path> Resources::ResolveAssetPath(
    std::string_view relativePath) const {
    if (auto problem = CheckAssetRelativePath(relativePath)) {
        log_.Error("Resources: refused the asset path \"" + std::string(relativePath) +
                   "\": " + *problem);
        return std::nullopt;
    }
    return assetRoot_ / std::filesystem::path(relativePath);
}

void Resources::AddTemplate(std::string path, TemplateRef source) {
    // Replaces a template already stored under this path.
    templates_[std::move(path)] = std::move(source);
}

bool Resources::HasTemplate(std::string_view path) const {
    return templates_.contains(path);
}

TemplateRef Resources::LoadTemplate(std::string_view path) const {
    // The map's transparent comparator lets the view be looked up without building a string.
    const auto found = templates_.find(path);
    if (found == templates_.end()) {
        log_.Error("Resources: no template at \"" + std::string(path) + "\"");
        return nullptr;
    }
    return found->second;
}

}  // namespace engine
