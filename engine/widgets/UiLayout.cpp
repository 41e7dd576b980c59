/*
 * Fits canvases to the screen and flattens them into one drawing order. UpdateCanvases hands every
 * enabled canvas the screen, projects the world-space ones through the camera, then lets Declutter
 * and KeepOffPanels move or hide some of them. The results live in the canvases themselves, as a
 * projected rectangle and depth or a hidden projection; nothing is kept here. CanvasesBackToFront
 * and DrawList read that state back through onScreen and projectedDepth, so for current results
 * they need to run after UpdateCanvases.
 */
#include "engine/widgets/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CoversWorldLabels.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectMask.h"

namespace engine {

namespace {

// Keeps the runtime's order, on which Declutter's stable sort relies for canvases of equal depth.
std::vector<Canvas*> CanvasesOf(Runtime& runtime) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : runtime.All<Canvas>()) {
        if (canvas->isActiveAndEnabled()) {
            canvases.push_back(canvas);
        }
    }
    return canvases;
}

// The scene's place among the runtime's scenes, then the sibling index at every level.
std::vector<int> HierarchyPath(Runtime& runtime, const GameObject& object) {
    // Gathered from the object up to its root, with the scene last, then reversed so that
    // comparing two paths compares the scenes first. An object at index 0 under a root at index 2
    // in the scene at place 1 gives {1, 2, 0}.
    std::vector<int> path;
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        path.push_back(at->GetSiblingIndex());
    }
    const std::vector<Scene*> scenes = runtime.scenes();
    const auto scene = std::find(scenes.begin(), scenes.end(), &object.scene());
    path.push_back(static_cast<int>(scene - scenes.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

// Whether two rectangles share more than an edge.
bool Overlaps(const Rect& a, const Rect& b) {
    // The strict comparison leaves out a shared edge: spans 0 to 10 and 10 to 20 give 10 > 10,
    // which is false.
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 low = glm::max(a.min(), b.min());
    // Held at or above `low`, so rectangles that do not meet give a size of zero, not a negative
    // one: spans 0 to 10 and 20 to 30 give low 20, high 20 and width 0.
    const glm::vec2 high = glm::max(low, glm::min(a.max(), b.max()));
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// Appends the graphics of `object` and then of its children, depth first. `clip` and `clipped` are
// passed by value, so a mask narrows its own subtree and leaves its siblings alone.
void Collect(const GameObject& object, Canvas& canvas, bool clipped, Rect clip,
             std::vector<UiDrawItem>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (&object != &canvas.gameObject() && object.GetComponent<Canvas>() != nullptr) {
        return;  // stacked on its own
    }
    // An object without a RectTransform adds no graphic and no mask, but its children are still
    // visited with the clip it was given.
    const auto* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr) {
        const Rect screen = rect->screenRect();
        if (const auto* mask = object.GetComponent<RectMask>();
            mask != nullptr && mask->isActiveAndEnabled()) {
            Rect own = screen;
            // A mask that clips sideways only gets a vertical span from -1e7 to 1e7, so the
            // intersection keeps the vertical limits of the masks above it.
            if (!mask->clipVertically) {
                constexpr float kUnbounded = 1.0e7f;
                own.y = -kUnbounded;
                own.height = 2.0f * kUnbounded;
            }
            // The first mask is taken as it is, since `clip` starts as an empty rectangle and an
            // intersection with that would leave nothing. This happens before the graphics are
            // added, so a mask also clips those on its own object.
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
        }
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (graphic->isActiveAndEnabled()) {
                out.push_back(UiDrawItem{&canvas, graphic, screen, clipped, clip});
            }
        }
    }
    for (const GameObject* child : object.children()) {
        Collect(*child, canvas, clipped, clip, out);
    }
}

}  // namespace

Rect UiLayout::SafeAreaFor(const glm::vec2& screenSize, const ScreenInsets& insets) {
    // Insets wider than the screen give a width of 0: 100 pixels less 60 on each side would
    // otherwise be -20.
    const float width = std::max(0.0f, screenSize.x - insets.left - insets.right);
    const float height = std::max(0.0f, screenSize.y - insets.top - insets.bottom);
    return Rect{insets.left, insets.top, width, height};
}

void UiLayout::UpdateCanvases(Runtime& runtime, const glm::vec2& screenSize, const Rect& safeArea,
                              const Camera* camera) {
    // For a perspective projection this element is the cotangent of half the vertical field of
    // view. The fallback of 1 is not used in any projection, since without a camera the
    // world-space canvases are hidden first.
    const float verticalScale = camera != nullptr ? camera->projectionMatrix()[1][1] : 1.0f;
    const std::vector<Canvas*> canvases = CanvasesOf(runtime);
    for (Canvas* canvas : canvases) {
        canvas->SetScreen(screenSize, safeArea);
        if (canvas->renderMode != CanvasRenderMode::WorldSpace) {
            continue;
        }
        if (camera == nullptr) {
            canvas->HideProjection();
            continue;
        }
        const glm::vec3 projected = camera->WorldToScreenPoint(canvas->transform().position());
        const float depth = projected.z;
        // A centre at or before the near plane has no usable place on the screen. Leaving here
        // also keeps such depths out of the division below.
        if (depth <= camera->nearClipPlane) {
            canvas->HideProjection();
            continue;
        }
        // The camera's image may differ from the screen in size; keep the canvas's aspect.
        const glm::vec2 toScreen =
            screenSize / glm::vec2(static_cast<float>(camera->pixelWidth()),
                                   static_cast<float>(camera->pixelHeight()));
        // At depth d the view is 2d / verticalScale world units high, and the screen's height in
        // pixels is spread over that. With 1000 pixels, a scale of 1 and a depth of 5 that makes
        // 1000 / 10 = 100 pixels per unit.
        const float pixelsPerUnit =
            static_cast<float>(camera->pixelHeight()) * toScreen.y * verticalScale / (2.0f * depth);
        // Pixels per canvas unit, with a lower bound that stops a distant canvas from shrinking
        // further. The bound grows with the screen's height, so it is the same share of any
        // screen.
        const float scale = std::max(canvas->worldUnitsPerUnit * pixelsPerUnit,
                                     canvas->minScreenScale * screenSize.y / Canvas::kMinScaleRows);
        const glm::vec2 size = canvas->referenceResolution * scale;
        const glm::vec2 at = glm::vec2(projected) * toScreen;
        canvas->SetProjectedRect(
            Rect{at.x - size.x * canvas->pivot.x, at.y - size.y * canvas->pivot.y, size.x, size.y},
            depth);
    }
    // Declutter compares projected rectangles, so every canvas has to be projected first.
    // KeepOffPanels comes last to test canvases where Declutter has put them; one that it hides
    // has still held its place against the others.
    Declutter(canvases);
    KeepOffPanels(runtime, canvases);
}

void UiLayout::KeepOffPanels(Runtime& runtime, const std::vector<Canvas*>& canvases) {
    std::vector<Rect> panels;
    for (const CoversWorldLabels* cover : runtime.All<CoversWorldLabels>()) {
        if (!cover->isActiveAndEnabled()) {
            continue;
        }
        if (const auto* rect = cover->GetComponent<RectTransform>()) {
            panels.push_back(rect->screenRect());
        }
    }
    if (panels.empty()) {
        return;
    }
    // One overlapping panel is enough to hide the whole canvas; it is not moved or clipped.
    for (Canvas* canvas : canvases) {
        if (canvas->renderMode != CanvasRenderMode::WorldSpace || !canvas->keepsOffPanels ||
            !canvas->onScreen()) {
            continue;
        }
        const Rect own = canvas->projectedRect();
        if (std::any_of(panels.begin(), panels.end(),
                        [&](const Rect& panel) { return Overlaps(own, panel); })) {
            canvas->HideProjection();
        }
    }
}

// Only x changes. With the canvas at x 100, 50 wide, and a kept one at x 90, 40 wide, the
// candidates are 90 + 40 + 4 = 134 on the right and 90 - 50 - 4 = 36 on the left; the right one
// wins with a move of 34 against 64. At equal distance the first one found stays.
bool UiLayout::MoveAside(Canvas& canvas, const std::vector<const Canvas*>& shown) {
    // Beside each canvas of its group that it overlaps, right or left, whichever is the shorter
    // move and overlaps none of the group.
    constexpr float kGap = 4.0f;
    const Rect own = canvas.projectedRect();
    const auto freeAt = [&](const Rect& place) {
        return std::none_of(shown.begin(), shown.end(), [&](const Canvas* kept) {
            return kept->declutterGroup == canvas.declutterGroup &&
                   Overlaps(kept->projectedRect(), place);
        });
    };
    bool found = false;
    Rect best{};
    for (const Canvas* kept : shown) {
        if (kept->declutterGroup != canvas.declutterGroup ||
            !Overlaps(kept->projectedRect(), own)) {
            continue;
        }
        const Rect k = kept->projectedRect();
        for (const float x : {k.x + k.width + kGap, k.x - own.width - kGap}) {
            const Rect place{x, own.y, own.width, own.height};
            if (freeAt(place) && (!found || std::abs(place.x - own.x) < std::abs(best.x - own.x))) {
                best = place;
                found = true;
            }
        }
    }
    if (found) {
        // The depth is kept, so stepping aside does not change the stacking.
        canvas.SetProjectedRect(best, canvas.projectedDepth());
    }
    return found;
}

// Nearer canvases claim their place first, and each later one is tested against those already
// shown. Group 0 takes no part.
void UiLayout::Declutter(const std::vector<Canvas*>& canvases) {
    std::vector<Canvas*> grouped;
    for (Canvas* canvas : canvases) {
        if (canvas->renderMode == CanvasRenderMode::WorldSpace && canvas->declutterGroup != 0 &&
            canvas->onScreen()) {
            grouped.push_back(canvas);
        }
    }
    // Nearest first; at one depth, in the order they were made.
    std::stable_sort(grouped.begin(), grouped.end(), [](const Canvas* a, const Canvas* b) {
        return a->projectedDepth() < b->projectedDepth();
    });
    std::vector<const Canvas*> shown;
    for (Canvas* canvas : grouped) {
        // Covered where its centre is: a canvas only partly under another still shows, so its
        // uncovered part can still be read and tapped.
        const glm::vec2 centre = canvas->projectedRect().center();
        // One standing aside counts as covered wherever it overlaps: it can move.
        bool covered = std::any_of(shown.begin(), shown.end(), [&](const Canvas* kept) {
            return kept->declutterGroup == canvas->declutterGroup &&
                   (canvas->declutterAside
                        ? Overlaps(kept->projectedRect(), canvas->projectedRect())
                        : kept->projectedRect().Contains(centre));
        });
        // A canvas that found a place is shown there, and the farther ones are tested against its
        // new rectangle.
        if (covered && canvas->declutterAside) {
            covered = !MoveAside(*canvas, shown);
        }
        if (covered) {
            canvas->HideProjection();
        } else {
            shown.push_back(canvas);
        }
    }
}

std::vector<Canvas*> UiLayout::CanvasesBackToFront(Runtime& runtime) {
    struct Entry {
        Canvas* canvas;
        // Worked out only when the order comes down to it: finding an object's sibling index
        // walks its siblings, and a scene's roots may be thousands.
        mutable std::vector<int> path;
        const std::vector<int>& Path(Runtime& of) const {
            // Empty means not yet worked out: a finished path has at least the object's index and
            // the scene's place. The member is mutable because the sort's comparison sees const
            // entries.
            if (path.empty()) {
                path = HierarchyPath(of, canvas->gameObject());
            }
            return path;
        }
    };
    std::vector<Entry> entries;
    for (Canvas* canvas : CanvasesOf(runtime)) {
        if (canvas->onScreen()) {
            entries.push_back({canvas, {}});
        }
    }
    std::sort(entries.begin(), entries.end(), [&runtime](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) {
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        }
        const bool aWorld = a.canvas->renderMode == CanvasRenderMode::WorldSpace;
        const bool bWorld = b.canvas->renderMode == CanvasRenderMode::WorldSpace;
        if (aWorld != bWorld) {
            return aWorld;
        }
        if (aWorld && a.canvas->projectedDepth() != b.canvas->projectedDepth()) {
            return a.canvas->projectedDepth() > b.canvas->projectedDepth();
        }
        // The paths compare element by element, and a parent's path is the beginning of its
        // child's, so an outer canvas comes before one nested in it.
        return a.Path(runtime) < b.Path(runtime);
    });
    std::vector<Canvas*> sorted;
    for (const Entry& entry : entries) {
        sorted.push_back(entry.canvas);
    }
    return sorted;
}

std::vector<UiDrawItem> UiLayout::DrawList(Runtime& runtime) {
    std::vector<UiDrawItem> items;
    // Each canvas starts unclipped, so the masks of an outer canvas do not reach a canvas nested
    // in it.
    for (Canvas* canvas : CanvasesBackToFront(runtime)) {
        Collect(canvas->gameObject(), *canvas, false, Rect{}, items);
    }
    return items;
}

}  // namespace engine
