#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
class Scene;
}

namespace skerry {

class Settings;

// Keeps a label's fixed text in the player's language: `key` is the English text (a line of
// the interface's table, ui/Texts.cpp), and the label on the same object is written again in the
// language of the settings when the component wakes and whenever the language changes, hidden
// or not (from Listen on, or from its waking if nobody called it).
class LocalizedText : public engine::Component {
public:
    std::string key;

    // Writes the label now.
    void Write();
    // Follows the language from now on, before the object is first shown.
    void Listen();

    ~LocalizedText() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopListening();

    // The runtime's settings outlive its scenes: a label never shown (so never woken, and never
    // told OnDestroy) lets go of them when it is freed.
    Settings* settings_ = nullptr;
    int listener_ = 0;
};

// Gives every label under `root`, hidden ones too, whose text is a line of the table a
// LocalizedText, and writes it in the runtime's language at once: for the fixed texts of a
// built scene or template. Labels written by code (the coins, a card's name) are left alone.
void LocalizeTexts(engine::GameObject& root);
// The same for every root of the scene.
void LocalizeTexts(engine::Scene& scene);
// A template that builds as `source` does, its fixed texts then localized.
engine::TemplateRef Localized(engine::TemplateRef source);

}  // namespace skerry
