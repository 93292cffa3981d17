// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenes/FieldContext.h"
#include "platform/scenes/PreparedDocument.h"
#include "platform/scenes/TemplateSource.h"

namespace tenacts {

/// `s` between double quotes, as problem messages quote names.
std::string inQuotes(std::string_view s);

/// The live objects of a document being built, by prepared index.
struct LiveObjects {
    std::vector<GameObject*> objects;
    /// Per object, its components by slot.
    std::vector<std::vector<Component*>> components;
    /// The prototype of a template file.
    std::function<GameObject*(const std::string& templateName)> prototype;
};

/// Reads fields of one document: while checking it reports every problem and notes the templates
/// named; while building it resolves links to the live objects. Used by the reader and the builder only.
class DocumentContext final : public FieldContext {
public:
    /// Checking.
    DocumentContext(ComponentRegistry& registry, PreparedDocument& doc, TemplateSource& templates);
    /// Building.
    DocumentContext(ComponentRegistry& registry, const PreparedDocument& doc, const LiveObjects& live);

    /// The place that problems are reported at: an object and a component's field (views must outlive
    /// the place), or an object and a free-form place.
    void at(int object, std::string_view component, std::string_view field);
    void at(int object, std::string_view place);
    /// Problems of the whole file.
    void atFile();

    /// Reads every authored field of a component into `owner` (null: check only).
    void readFields(int object, const PreparedComponent& component, void* owner);
    /// Checks a string (or list of strings) that names a scene.
    void checkSceneNames(const SceneValue& value);
    /// A template by name for a tile legend or a copy ("copied": it must be a file or an object here).
    std::optional<TemplateUse> templateUse(const SceneValue& value, bool copied, bool fileOnly = false);

    ComponentRegistry& registry() override { return registry_; }
    bool live() const override { return live_ != nullptr; }
    void problem(const std::string& message) override;
    void enter(std::size_t index) override;
    void enter(std::string_view key) override;
    void leave() override;
    GameObject* object(const SceneValue& value) override;
    Component* component(const SceneValue& value, const ComponentTest& test) override;
    TemplateRef templateRef(const SceneValue& value) override;
    Object* asset(const std::type_info& kind, const SceneValue& value) override;
    std::uint32_t layerMask(const SceneValue& value) override;
    AuthoredEvent event(const SceneValue& value) override;

private:
    struct Segment {
        std::size_t index = 0;
        std::string_view key;
        bool isIndex = true;
    };

    int objectIndex(const SceneValue& value, std::string_view what);
    /// The slot of the component a link names on object `target`, or -1 (problem reported).
    int selectSlot(int target, std::string_view typeName, int index, const ComponentTest* test,
                   std::string_view operation);
    void bindCall(const SceneValue& call, AuthoredEvent& out);
    std::string placeText() const;

    ComponentRegistry& registry_;
    const PreparedDocument& doc_;
    PreparedDocument* checking_ = nullptr;
    TemplateSource* templates_ = nullptr;
    const LiveObjects* live_ = nullptr;

    int object_ = -1;
    std::string_view component_;
    std::string_view field_;
    std::string place_;
    std::vector<Segment> segments_;
};

}  // namespace tenacts
