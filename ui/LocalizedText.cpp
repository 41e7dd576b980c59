#include "ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/widgets/TextLabel.h"
#include "ui/Settings.h"
#include "ui/Texts.h"

namespace skerry {

void LocalizedText::Awake() {
    listener_ = Settings::Of(runtime()).OnLanguageChanged.AddListener([this] { Write(); });
    Write();
}

void LocalizedText::OnDestroy() {
    if (listener_ != 0) {
        Settings::Of(runtime()).OnLanguageChanged.RemoveListener(listener_);
        listener_ = 0;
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
        if (object.GetComponent<LocalizedText>() != nullptr ||
            !HasInterfaceText(label->text())) {
            continue;
        }
        const std::string key = label->text();
        label->SetText(Text(object.runtime(), key));
        object.AddComponent<LocalizedText>().key = key;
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
    const std::string name = source->name();
    return engine::MakeTemplate(name, [source = std::move(source)](engine::GameObject& root) {
        source->Build(root);
        LocalizeTexts(root);
    });
}

}  // namespace skerry
