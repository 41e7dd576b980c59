/*
 * Translates fixed labels and keeps them translated. LocalizeTexts turns each label whose text the
 * interface table knows into a key, writes it at once and attaches a listening component;
 * Localized does the same for whatever a template builds.
 */
#include "ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/widgets/TextLabel.h"
#include "ui/Settings.h"
#include "ui/Texts.h"

namespace skerry {

LocalizedText::~LocalizedText() {
    StopListening();
}

void LocalizedText::Awake() {
    Listen();
    Write();
}

void LocalizedText::Listen() {
    // settings_ doubles as the listening mark, so Awake after an early Listen adds no second
    // listener.
    if (settings_ == nullptr) {
        settings_ = &Settings::Of(runtime());
        listener_ = settings_->OnLanguageChanged.AddListener([this] { Write(); });
    }
}

void LocalizedText::OnDestroy() {
    StopListening();
}

// Reached from both OnDestroy and the destructor; clearing settings_ makes the second call do
// nothing.
void LocalizedText::StopListening() {
    if (settings_ != nullptr) {
        settings_->OnLanguageChanged.RemoveListener(listener_);
        settings_ = nullptr;
    }
}

void LocalizedText::Write() {
    if (auto* label = GetComponent<engine::TextLabel>()) {
        label->SetText(Text(runtime(), key));
    }
}

void LocalizeTexts(engine::GameObject& root) {
    for (engine::TextLabel* label : root.GetComponentsInChildren<engine::TextLabel>(true)) {
        engine::GameObject& object = label->gameObject();
        // A label that already has the component is passed over, so a second run adds no second
        // one.
        if (object.GetComponent<LocalizedText>() != nullptr || !HasInterfaceText(label->text())) {
            continue;
        }
        // Copied before SetText replaces the English text, which stays the key for later
        // languages.
        const std::string key = label->text();
        label->SetText(Text(object.runtime(), key));
        auto& localized = object.AddComponent<LocalizedText>();
        localized.key = key;
        localized.Listen();
    }
}

void LocalizeTexts(engine::Scene& scene) {
    for (engine::GameObject* root : scene.rootObjects()) {
        LocalizeTexts(*root);
    }
}

engine::TemplateRef Localized(engine::TemplateRef source) {
    if (!source) {
        return source;
    }
    // Read before source is moved into the closure.
    const std::string name = source->name();
    return engine::MakeTemplate(name, [source = std::move(source)](engine::GameObject& root) {
        source->Build(root);
        LocalizeTexts(root);
    });
}

}  // namespace skerry
