/*
 * Answers one text query about the running game with JSON. ProbeJson wraps the session and the
 * pixel scale in a short-lived Probe, whose Answer picks the method for the query; null stands for
 * what cannot be answered. Points are worked out in window pixels and divided by the scale on
 * their way out, while Free multiplies on the way in. The "do" query submits a command to the
 * match instead of reading from it. NoteFrame fills a ring of frame times, shared by the whole
 * process, which State averages.
 */
#include "web/PlayProbe.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/PlayerView.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/scenes/SceneLoader.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerOverUi.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Toggle.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "sim/Script.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/HandCardBase.h"
#include "ui/Hud.h"
#include "ui/MainMenuScene.h"
#include "ui/PaceControls.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Victory.h"
#include "world/Island.h"
#include "world/Node.h"

namespace skerry {
namespace {

using nlohmann::json;

struct FrameTimes {
    double work = 0.0;
    double sinceLast = 0.0;
};
// A ring: frame n goes into slot n % 120, so frame 120 overwrites frame 0.
std::array<FrameTimes, 120> frameTimes{};
// Counts on past the ring's size. It gives the next slot to write and, while below 120, how many
// slots are filled.
std::size_t framesNoted = 0;

bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// Lives for one query and holds the session by reference. The scale is window pixels per CSS pixel
// and must be above zero, since At divides by it; ProbeJson sees to that.
struct Probe {
    GameSession& session;
    float scale;

    engine::Runtime& runtime() { return session.runtime(); }
    GameManager* hub() { return GameManager::instance(runtime()); }
    InputManager* input() { return InputOf(runtime()); }

    // Window pixels to CSS pixels: at scale 2 the point (300, 80) becomes x 150, y 40.
    json At(glm::vec2 pixels) const {
        return json{{"x", pixels.x / scale}, {"y", pixels.y / scale}};
    }
    // Null for a missing or hidden widget, and for one without a RectTransform to take the centre
    // of.
    json Centre(const engine::Component* widget) const {
        if (widget == nullptr || !Shown(&widget->gameObject()) ||
            widget->gameObject().GetComponent<engine::RectTransform>() == nullptr) {
            return nullptr;
        }
        return At(CentreOf(*widget));
    }

    static json Address(const CellAddress& cell) {
        return {cell.islandRow, cell.islandCol, cell.row, cell.col};
    }

    json FreeCell() {
        const Node* cell = FreeGroundNearTheExit(*hub());
        if (cell == nullptr) {
            return nullptr;
        }
        json at = At(WindowPointOf(session, cell->TopFacePosition()));
        // The address is added only when the cell's data, its island and the island's data are all
        // there; otherwise the point goes out without "cell".
        if (cell->data != nullptr) {
            if (const Island* island = cell->data->OnIsland.get(); island && island->Data()) {
                at["cell"] = Address({island->Data()->RowIndex, island->Data()->ColIndex,
                                      cell->data->RowIndex, cell->data->ColIndex});
            }
        }
        return at;
    }

    // Whether a press at "X Y" (CSS pixels) goes to the map: no widget takes it.
    json Free(std::string_view point) const {
        // Without a space this is npos: the whole text is then read as X, Y stays empty and the
        // answer is null.
        const std::size_t space = point.find(' ');
        const std::optional<float> x = engine::ParseNumberText<float>(point.substr(0, space));
        const std::optional<float> y =
            space == std::string_view::npos
                ? std::nullopt
                : engine::ParseNumberText<float>(point.substr(space + 1));
        // Null rather than false, so that a malformed point is not mistaken for one that a widget
        // takes.
        if (!x || !y) {
            return nullptr;
        }
        // The reverse of At: at scale 2, "150 40" is tested at window pixel (300, 80).
        return !engine::PointerOverUi(session.runtime(), glm::vec2(*x, *y) * scale,
                                      InputManager::kPassThroughPrefix);
    }

    // Where the player's view looks: the ray through the middle of the main camera's framed
    // area (the band between the top row and the hand) meets the sea's plane, y = 0; and that
    // middle on the screen.
    json View() {
        const InputManager* in = input();
        const engine::Camera* camera = in != nullptr ? in->MainCamera.get() : nullptr;
        if (camera == nullptr) {
            return nullptr;
        }
        const glm::vec2 middle = MapBandMiddle(session);
        const engine::Ray ray = camera->ScreenPointToRay(middle);
        // A level ray would divide by nearly zero below, and one rising from above the sea would
        // meet the plane behind the camera.
        if (ray.direction.y > -1e-4f) {
            return nullptr;  // it never comes down to the sea
        }
        // Solves origin.y + t * direction.y = 0: from height 10 with direction.y -0.5, t is 20.
        const glm::vec3 at = ray.GetPoint(-ray.origin.y / ray.direction.y);
        return {{"x", at.x},
                {"z", at.z},
                {"top", in->Vcam_TOP && in->Vcam_TOP->IsLive()},
                {"middle", At(middle)}};
    }

    // Gives true once the command is submitted, otherwise a text with the reason. A caller must
    // compare with true, since a non-empty text also counts as true in JavaScript.
    json Do(const std::string& line) {
        GameManager* match = hub();
        if (match == nullptr) {
            return "no match is running";
        }
        try {
            std::istringstream in(line);
            const std::vector<ScriptLine> parsed = ParseScript(in, "probe");
            // Exactly one parsed step, holding a Command, gets past this; the std::get below
            // relies on it.
            if (parsed.size() != 1 || !std::holds_alternative<Command>(parsed.front().step)) {
                return "one command of the script language, not a step of a script";
            }
            match->Submit(std::get<Command>(parsed.front().step));
            return true;
        } catch (const ScriptError& error) {
            return error.what();
        }
    }

    json Sea() {
        const std::optional<glm::vec2> sea = OpenSea(session);
        return sea ? At(*sea) : json(nullptr);
    }

    // Built in layers: scene, window size and frame means are written in any scene, the save
    // notice only where a MainMenuScene exists, and the match's fields only with both a
    // GameManager and an InputManager. A reader must expect missing keys, not just nulls.
    json State() {
        json state;
        state["scene"] = runtime().activeScene() != nullptr ? runtime().activeScene()->name() : "";
        state["loading"] = engine::SceneLoader::IsLoading(runtime());
        state["width"] = session.window().width();
        state["height"] = session.window().height();
        // Until the ring is full only the filled slots count: after 30 frames the sums are divided
        // by 30, not 120.
        const std::size_t kept = std::min(framesNoted, frameTimes.size());
        FrameTimes total;
        for (std::size_t i = 0; i < kept; ++i) {
            total.work += frameTimes[i].work;
            total.sinceLast += frameTimes[i].sinceLast;
        }
        // With no frame noted yet, dividing by 1 gives means of 0 instead of NaN.
        const double n = kept > 0 ? static_cast<double>(kept) : 1.0;
        state["frames"] = framesNoted;
        state["frameWorkMs"] = total.work / n;
        state["frameIntervalMs"] = total.sinceLast / n;
        for (const MainMenuScene* menu : runtime().All<MainMenuScene>()) {
            state["saveNotice"] =
                menu->Text_SaveNotice && Shown(&menu->Text_SaveNotice->gameObject())
                    ? menu->Text_SaveNotice->text()
                    : "";
            state["continueShown"] = menu->Btn_Continue && Shown(&menu->Btn_Continue->gameObject());
        }
        if (GameManager* game = hub(); game != nullptr && input() != nullptr) {
            state["wave"] = game->GetWave();
            state["time"] = runtime().time().time();
            state["paused"] = game->Paused();
            state["pausedByItself"] = game->PausedAutomatically();
            state["gameState"] = GameStateName(game->GetGameState());
            state["coins"] = game->GetCoin();
            state["hp"] = game->GetHP();
            state["hand"] = game->state().hand.size();
            // Without a top camera the "view" key is left out.
            if (input()->Vcam_TOP) {
                const glm::vec3 view = input()->Vcam_TOP->transform().position();
                state["view"] = {view.x, view.y, view.z};
            }
            state["selectedCell"] =
                game->state().selectedCell ? Address(*game->state().selectedCell) : json(nullptr);
            state["towers"] =
                game->BuilderTowerManager ? game->BuilderTowerManager->Towers().size() : 0;
            const Hud* hud = HudOf(runtime());
            state["victory"] =
                hud != nullptr && hud->Panel_Victory && Shown(&hud->Panel_Victory->gameObject());
            state["gameOver"] =
                hud != nullptr && hud->Panel_GameOver && Shown(&hud->Panel_GameOver->gameObject());
        }
        return state;
    }

    // The order matters: state, button and toggle come before the check for a Hud, an InputManager
    // and a finished load, so they also work in the menu. The queries after that check give null
    // until all three hold.
    json Answer(const std::string& query) {
        if (query == "state") {
            return State();
        }
        // rfind from position 0 can only match at the start, so this is a prefix test; 7 is the
        // length of "button ", and of "toggle " below.
        if (query.rfind("button ", 0) == 0) {
            return Centre(FindInteractableButton(runtime(), query.substr(7)));
        }
        // Without an active scene a toggle query falls through, matches nothing further down and
        // ends as null.
        if (query.rfind("toggle ", 0) == 0 && runtime().activeScene() != nullptr) {
            for (engine::GameObject* root : runtime().activeScene()->rootObjects()) {
                for (engine::Toggle* toggle : root->GetComponentsInChildren<engine::Toggle>()) {
                    if (toggle->gameObject().name() == query.substr(7)) {
                        // The first toggle of that name decides: if it is hidden the answer is
                        // null, and a later one of the same name is not tried.
                        return Centre(toggle);
                    }
                }
            }
            return nullptr;
        }
        const Hud* hud = HudOf(runtime());
        if (hud == nullptr || input() == nullptr || engine::SceneLoader::IsLoading(runtime())) {
            return nullptr;
        }
        if (query == "drawCard") {
            return Centre(hud->Btn_DrawCard.get());
        }
        if (query == "startWave") {
            return Centre(hud->Btn_StartWave.get());
        }
        if (query == "pausedBanner") {
            for (const PaceControls* pace : runtime().All<PaceControls>()) {
                // Returns in the first pass, so only the first PaceControls is asked.
                return Centre(pace->Panel_Paused.get());
            }
            return nullptr;
        }
        if (query == "handCard" || query == "useCard") {
            HandCardBase* card = HandCardWidget(runtime(), 0);
            if (card == nullptr) {
                return nullptr;
            }
            return query == "handCard" ? Centre(card) : Centre(card->Btn_Use.get());
        }
        if (query == "freeCell") {
            return FreeCell();
        }
        if (query == "sea") {
            return Sea();
        }
        if (query == "view") {
            return View();
        }
        if (query.rfind("do ", 0) == 0) {
            return Do(query.substr(3));
        }
        if (query.rfind("free ", 0) == 0) {
            return Free(std::string_view(query).substr(5));
        }
        return nullptr;
    }
};

}  // namespace

// A scale that is zero, negative or NaN fails the comparison and becomes 1.
std::string ProbeJson(GameSession& session, float pixelsPerCssPixel, const std::string& query) {
    Probe probe{session, pixelsPerCssPixel > 0.0f ? pixelsPerCssPixel : 1.0f};
    return probe.Answer(query).dump();
}

// Called once per frame after the session's step. The slot is chosen before the count goes up, so
// the first frame lands in slot 0.
void NoteFrame(double workMilliseconds, double sinceLastMilliseconds) {
    frameTimes[framesNoted % frameTimes.size()] = {workMilliseconds, sinceLastMilliseconds};
    ++framesNoted;
}

}  // namespace skerry
