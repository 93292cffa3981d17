// SPDX-License-Identifier: MIT
#include "platform/scenes/DocumentContext.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/SceneLayers.h"

namespace tenacts {

namespace {
// Compared as views: a length check first, and no strlen per comparison.
using namespace std::string_view_literals;

/// Operations every object has, bound when a call names an object without a component.
const std::vector<OperationInfo>& objectOperations() {
    // Built once and never changed, so bindCall() can keep pointers to its elements.
    static const std::vector<OperationInfo> operations = [] {
        std::vector<OperationInfo> ops;
        OperationInfo setActive;
        setActive.name = "setActive";
        setActive.argument = ArgumentKind::Bool;
        setActive.invoke = [](Object& target, const AuthoredValue& argument) {
            // The invoker receives a bare Object and whatever value the sender passes. A target
            // that is not a GameObject, or a value that is not a bool, makes the call do nothing.
            auto* object = dynamic_cast<GameObject*>(&target);
            const bool* on = std::get_if<bool>(&argument);
            if (object && on) object->setActive(*on);
        };
        ops.push_back(std::move(setActive));
        return ops;
    }();
    return operations;
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    // The separator goes in front of each name but the first: "a" and "b" become "a, b", and an
    // empty list gives an empty string.
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

/// The kind a constant argument is written as, for matching against an operation's.
ArgumentKind writtenKind(const SceneValue& value) {
    if (!value.present()) return ArgumentKind::None;
    if (value.isBool()) return ArgumentKind::Bool;
    // The way the number is written decides: 3 counts as an int and 2.5 as a float. bindCall()
    // lets an int fall back to a float operation, but not the reverse.
    if (value.isNumber()) return value.isInteger() ? ArgumentKind::Int : ArgumentKind::Float;
    if (value.isString()) return ArgumentKind::String;
    return ArgumentKind::None;
}

}  // namespace

std::string inQuotes(std::string_view s) {
    // Built by appending: gcc 12 misreads "literal" + string as an overlapping copy (-Wrestrict).
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted += '"';
    quoted.append(s);
    quoted += '"';
    return quoted;
}

// Checking mode: problems are collected in `doc` itself, and `templates` answers which scenes and
// template files exist. There are no live objects, so links are verified but come back as null.
DocumentContext::DocumentContext(ComponentRegistry& registry, PreparedDocument& doc,
                                 TemplateSource& templates)
    : registry_(registry), doc_(doc), checking_(&doc), templates_(&templates) {
    segments_.reserve(8);
}

// Building mode: the document has been checked and its objects exist. `live` must be laid out like
// the document, with objects by object index and components by object index and then slot, because
// the indexes found in `doc` are used on it directly.
DocumentContext::DocumentContext(ComponentRegistry& registry, const PreparedDocument& doc,
                                 const LiveObjects& live)
    : registry_(registry), doc_(doc), live_(&live) {
    segments_.reserve(8);
}

// Sets where later problems are reported, as component and field. The nested segments of the
// previous place are dropped, so this must come before any enter().
void DocumentContext::at(int object, std::string_view component, std::string_view field) {
    object_ = object;
    component_ = component;
    field_ = field;
    place_.clear();
    segments_.clear();
}

// The other form of place, a free text instead of component and field. Emptying component_
// matters, since placeText() takes a non-empty component as the sign that the first form is in
// use.
void DocumentContext::at(int object, std::string_view place) {
    object_ = object;
    component_ = {};
    field_ = {};
    // Kept in the same buffer: a place is set for every member read, a problem is rare.
    place_.assign(place.data(), place.size());
    segments_.clear();
}

void DocumentContext::atFile() {
    // Index -1 names no object, and problem() then leaves the object's label out.
    at(-1, std::string_view());
}

// Builds the readable path only when a problem needs it. Component Door, field onOpen, index 2 and
// key target give Door.onOpen[2].target.
std::string DocumentContext::placeText() const {
    std::string text;
    if (!component_.empty()) {
        text.append(component_);
        text += '.';
        text.append(field_);
    } else {
        text = place_;
    }
    for (const Segment& s : segments_) {
        if (s.isIndex) {
            text += '[';
            text += std::to_string(s.index);
            text += ']';
        } else {
            // Without any text before it, a key starts the path and gets no leading dot.
            if (!text.empty()) text += '.';
            text.append(s.key);
        }
    }
    return text;
}

// The one exit for errors in this class. It does not throw or stop the reading, so callers report,
// return an empty result and let the rest of the document be examined.
void DocumentContext::problem(const std::string& message) {
    SceneProblem p;
    p.file = doc_.file;
    // The index is -1 for problems that concern the whole file, so it is tested before it is used.
    if (object_ >= 0 && object_ < static_cast<int>(doc_.objects.size()))
        p.object = doc_.objects[static_cast<std::size_t>(object_)].label;
    p.place = placeText();
    p.message = message;
    if (checking_) {
        checking_->problems.push_back(std::move(p));
    } else {
        // Checked before building, so this means the descriptions changed in between.
        Log::write(p.text());
    }
}

void DocumentContext::enter(std::size_t index) {
    segments_.push_back({index, {}, true});
}
// The key is held as a view and not copied, so its text must live until the matching leave().
void DocumentContext::enter(std::string_view key) {
    segments_.push_back({0, key, false});
}
void DocumentContext::leave() {
    if (!segments_.empty()) segments_.pop_back();
}

// Walks the members the file has, not the fields the type has, so a field missing from the file is
// not touched and keeps its value. A null `owner` only checks the values, which lets checking and
// building share this path.
void DocumentContext::readFields(int object, const PreparedComponent& component, void* owner) {
    const nlohmann::json& node = *component.node;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        // These two members belong to the component entry itself and are not among the type's
        // fields.
        if (key == "type"sv || key == "enabled"sv) continue;
        at(object, component.type->name, key);
        const FieldInfo* field = component.type->field(key);
        if (!field) {
            std::vector<std::string> names;
            for (const FieldInfo& f : component.type->fields) names.push_back(f.name);
            problem("unknown field" +
                    (names.empty() ? std::string(" (it has none)") : " (fields: " + joinNames(names) + ")"));
            // Goes on with the next member, so one pass reports every unknown field of the
            // component.
            continue;
        }
        const SceneValue value(&it.value());
        if (field->sceneName && checking_) checkSceneNames(value);
        field->read(value, owner, *this);
    }
}

// Accepts a single name or a list of names. An empty name passes as "no scene", and values that
// are not strings are passed over here because this only looks at names.
void DocumentContext::checkSceneNames(const SceneValue& value) {
    if (!templates_) return;
    auto checkOne = [&](const SceneValue& v) {
        if (v.isString() && !v.asString().empty() && !templates_->sceneExists(v.asString())) {
            problem("unknown scene " + inQuotes(v.asString()));
        }
    };
    if (value.isArray()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Adds the element's index to the place, so a bad second entry is reported at [1].
            FieldPlace place(*this, i);
            checkOne(value[i]);
        }
    } else {
        checkOne(value);
    }
}

// Turns a link, written as "door" or {"id": "door"}, into an index into doc_.objects. A result of
// -1 means that the problem has already been reported, so callers must not report it again.
int DocumentContext::objectIndex(const SceneValue& value, std::string_view what) {
    const std::string* id = nullptr;
    if (value.isString()) {
        id = &value.asString();
    } else if (value.isObject()) {
        const SceneValue member = value.member("id");
        if (!member.isString()) {
            problem("expected {\"id\": \"...\"} naming " + std::string(what) + ", found " + value.dump());
            return -1;
        }
        id = &member.asString();
    } else {
        problem("expected the id of " + std::string(what) + " (a string), found " + value.describe() + " " +
                value.dump());
        return -1;
    }
    const auto it = doc_.ids.find(*id);
    if (it == doc_.ids.end()) {
        problem("no object with id " + inQuotes(*id));
        return -1;
    }
    return it->second;
}

GameObject* DocumentContext::object(const SceneValue& value) {
    // A link left out or written as null is a valid empty link and causes no problem.
    if (!value.present() || value.isNull()) return nullptr;
    if (value.isObject()) {
        bool extra = false;
        // Members other than "id" are refused rather than ignored, so a component named in a link
        // to a plain object is noticed.
        value.forEachMember([&](const std::string& key, SceneValue) { extra = extra || key != "id"sv; });
        if (extra) {
            problem("an object link has only \"id\", found " + value.dump());
            return nullptr;
        }
    }
    const int index = objectIndex(value, "an object");
    // Null is also the normal result while checking, so it does not by itself mean failure.
    if (index < 0 || !live_) return nullptr;
    return live_->objects[static_cast<std::size_t>(index)];
}

// Picks the one component slot of an object that a link or call means. With `test` a slot fits by
// its type, without it by having `operation`. The result is a slot index, or -1 once a problem has
// been reported.
int DocumentContext::selectSlot(int target, std::string_view typeName, int index, const ComponentTest* test,
                                std::string_view operation) {
    const PreparedObject& object = doc_.objects[static_cast<std::size_t>(target)];
    // Found in one pass without building anything; the messages below are made only for a problem.
    int named = 0;
    auto fits = [&](const ComponentType& type) {
        return test ? type.satisfies(*test) : !type.operationsNamed(operation).empty();
    };
    int chosen = -1;
    int fitCount = 0;
    for (int s = 0; s < static_cast<int>(object.slots.size()); ++s) {
        const ComponentType& type = *object.slots[static_cast<std::size_t>(s)];
        if (!typeName.empty() && type.name != typeName) continue;
        ++named;
        if (!fits(type)) continue;
        // `index` counts only the fitting slots. With slots Mover, Door, Mover and the type name
        // Mover, index 1 selects slot 2. A missing index (-1) is treated as 0 here, which
        // remembers the first fit for the case that it is the only one.
        if (fitCount == std::max(index, 0)) chosen = s;
        ++fitCount;
    }
    // A given index must have been reached, whereas without one there must be exactly one fit. In
    // the example above a link without an index finds two and is ambiguous.
    if (index >= 0 ? chosen >= 0 : fitCount == 1) return chosen;

    const std::string targetText = "object " + inQuotes(object.id);
    std::string wanted;
    if (test) {
        const auto registered = registry_.find(*test->type);
        wanted = registered ? registered->name : "the field's type";
    } else {
        wanted = "an operation " + inQuotes(operation);
    }
    // From here on the causes are told apart, the most specific first: no component of that name,
    // none that fits, an index that is too large, and finally too many fits.
    if (!typeName.empty() && named == 0) {
        problem(targetText + " has no " + std::string(typeName) + " component");
        return -1;
    }
    if (fitCount == 0) {
        if (!typeName.empty()) {
            problem(std::string(typeName) +
                    (test ? " is not a " + wanted : " has no operation " + inQuotes(operation)));
        } else {
            problem(targetText + " has no component " + (test ? "of type " + wanted : "with " + wanted));
        }
        return -1;
    }
    if (index >= 0) {
        problem(targetText + " has only " + std::to_string(fitCount) + " such component(s); \"index\" " +
                std::to_string(index) + " is past them");
        return -1;
    }
    // Lists the type of each fitting slot, repeats included, so two Movers show up as "Mover,
    // Mover" and make clear that an index is needed.
    std::vector<std::string> names;
    for (int s = 0; s < static_cast<int>(object.slots.size()); ++s) {
        const ComponentType& type = *object.slots[static_cast<std::size_t>(s)];
        if ((typeName.empty() || type.name == typeName) && fits(type)) names.push_back(type.name);
    }
    problem("ambiguous: " + targetText + " has " + std::to_string(fitCount) + " components that fit (" +
            joinNames(names) + "); name one with \"component\" (and \"index\")");
    return -1;
}

Component* DocumentContext::component(const SceneValue& value, const ComponentTest& test) {
    if (!value.present() || value.isNull()) return nullptr;
    std::string typeName;
    int index = -1;
    if (value.isObject()) {
        bool bad = false;
        value.forEachMember([&](const std::string& key, SceneValue member) {
            // Only skipped here; objectIndex() checks that the id is a string.
            if (key == "id"sv) return;
            if (key == "component"sv && member.isString()) {
                typeName = member.asString();
            } else if (key == "index"sv && member.isInteger() && member.asInteger() >= 0 &&
                       member.asInteger() < 1000) {
                index = static_cast<int>(member.asInteger());
            } else {
                // Unknown members and known ones with an unsuitable value end up here alike, so
                // one message showing the expected form covers them all.
                bad = true;
            }
        });
        if (bad) {
            problem(
                "a component link is \"id\" or {\"id\": \"...\", \"component\": \"Type\", \"index\": n}, "
                "found " +
                value.dump());
            return nullptr;
        }
    }
    // A plain string leaves the type name empty and the index at -1, so the link is valid only if
    // exactly one component of the object passes the test.
    const int target = objectIndex(value, "an object");
    if (target < 0) return nullptr;
    const int slot = selectSlot(target, typeName, index, &test, {});
    if (slot < 0 || !live_) return nullptr;
    // The slot number from the prepared object is also the position of the live component.
    return live_->components[static_cast<std::size_t>(target)][static_cast<std::size_t>(slot)];
}

// Works out whether a name means an object of this document or a template file. `copied` says that
// the content will be copied here, which forbids cycles and copies of copies; a mere reference
// allows both. `fileOnly` ignores object ids. An empty result means a problem was reported.
std::optional<TemplateUse> DocumentContext::templateUse(const SceneValue& value, bool copied, bool fileOnly) {
    std::string name;
    bool wantObject = false;
    bool wantFile = fileOnly;
    if (value.isString()) {
        name = value.asString();
    } else if (value.isObject() && value.size() == 1 && value.member("template").isString()) {
        name = value.member("template").asString();
        wantFile = true;
    } else if (value.isObject() && value.size() == 1 && value.member("object").isString()) {
        name = value.member("object").asString();
        wantObject = true;
    } else {
        problem("expected a template name, {\"template\": \"file name\"} or {\"object\": \"id\"}, found " +
                value.dump());
        return std::nullopt;
    }
    const auto id = doc_.ids.find(name);
    // A plain string may mean either, so an object id counts unless a file was asked for
    // explicitly.
    const bool isObject = !wantFile && id != doc_.ids.end();
    TemplateUse use;
    use.name = name;
    if (!checking_) {
        // Checked already: an object of this document when it has that id (and was not told otherwise).
        if (isObject) use.object = id->second;
        return use;
    }
    // The file is looked up even when an object has that id, since only then can a name with two
    // meanings be detected. The explicit object form skips this and so is never ambiguous.
    std::shared_ptr<const PreparedDocument> file = wantObject ? nullptr : templates_->templateFile(name);
    if (isObject && file) {
        problem("ambiguous template " + inQuotes(name) +
                ": both an object here and a template file; write {\"object\": " + inQuotes(name) +
                "} or {\"template\": " + inQuotes(name) + "}");
        return std::nullopt;
    }
    if (isObject) {
        use.object = id->second;
        if (copied && doc_.objects[static_cast<std::size_t>(id->second)].copyOf) {
            // Copies are made from what the file says, so an object placed from a template cannot be one.
            problem("object " + inQuotes(name) + " is itself a template copy; use its template " +
                    inQuotes(doc_.objects[static_cast<std::size_t>(id->second)].copyOf->name));
            return std::nullopt;
        }
        return use;
    }
    // `file` was left null on purpose for the object form, so this has to come before the test
    // that reports an unknown template file.
    if (wantObject) {
        problem("no object with id " + inQuotes(name));
        return std::nullopt;
    }
    if (!file) {
        problem("unknown template " + inQuotes(name) + " (no object with that id, no file templates/" + name +
                ".json)");
        return std::nullopt;
    }
    // `reading` marks a file whose preparation has not finished. If A copies B and B copies A, A
    // is still being read when B asks for it, and the copying would never end. A reference copies
    // nothing and may lead back.
    if (copied && file->reading) {
        problem("template " + inQuotes(name) +
                " leads back to this file, so a copy of it cannot be made here");
        return std::nullopt;
    }
    // Noted even when broken, so that the template's own problems are reported with the scene's.
    auto& list = copied ? checking_->copiedTemplates : checking_->referencedTemplates;
    // Each name is listed once, in the order of first use.
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    // A file still being read has no final verdict yet, so its state is judged only after the
    // reading has ended.
    if (!file->reading && !file->ok()) {
        problem("template " + inQuotes(name) + " has problems (" + file->file + ")");
        return std::nullopt;
    }
    use.file = file;
    return use;
}

TemplateRef DocumentContext::templateRef(const SceneValue& value) {
    if (!value.present() || value.isNull()) return {};
    // Passed as a reference and not as a copy, so a template may refer to itself or to a file that
    // leads back to it.
    const std::optional<TemplateUse> use = templateUse(value, false);
    if (!use || !live_) return {};
    TemplateRef ref;
    ref.name = use->name;
    // An object of this document serves as the prototype directly; any other name goes to the
    // prototype callback. Without a callback the reference keeps its name and has a null
    // prototype.
    if (use->object >= 0) {
        ref.prototype = live_->objects[static_cast<std::size_t>(use->object)];
    } else if (live_->prototype) {
        ref.prototype = live_->prototype(use->name);
    }
    return ref;
}

// Unlike the object links, assets are resolved while checking too, because calling the resolver is
// the only way to learn whether the name exists.
Object* DocumentContext::asset(const std::type_info& kind, const SceneValue& value) {
    if (!value.present() || value.isNull()) return nullptr;
    const AssetKind* assets = registry_.assetKind(kind);
    if (!assets) {
        problem("the asset kind of this field is not registered (addAssetKind)");
        return nullptr;
    }
    if (!value.isString()) {
        problem("expected the name of a " + assets->name + " (a string), found " + value.describe() + " " +
                value.dump());
        return nullptr;
    }
    Object* found = nullptr;
    try {
        found = assets->resolve(value.asString());
    } catch (const std::exception& e) {
        // An asset library that cannot load (a broken manifest) is one more problem, not a crash.
        problem("the " + assets->name + " library cannot be read: " + e.what());
        return nullptr;
    }
    if (!found) problem("unknown " + assets->name + " " + inQuotes(value.asString()));
    return found;
}

// Returns one bit per named layer. A bad entry is reported and skipped, so the remaining names
// still count and further mistakes are found in the same pass.
std::uint32_t DocumentContext::layerMask(const SceneValue& value) {
    if (!value.isArray()) {
        problem("expected a list of layer names, found " + value.describe() + " " + value.dump());
        return 0;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        FieldPlace place(*this, i);
        const SceneValue name = value[i];
        if (!name.isString()) {
            problem("expected a layer name, found " + name.describe() + " " + name.dump());
            continue;
        }
        const int layer = sceneLayerByName(name.asString());
        // The mask has 32 bits, and shifting by more than 31 would be undefined.
        if (layer < 0 || layer > 31) {
            problem("unknown layer " + inQuotes(name.asString()));
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9, and naming a layer twice changes nothing.
        bits |= 1u << static_cast<unsigned>(layer);
    }
    return bits;
}

// Binds the calls in file order, which is the order in which AuthoredEvent::invoke() runs them. A
// faulty call is left out without stopping the others. While checking, the result stays empty
// because bindCall() returns before it adds anything.
AuthoredEvent DocumentContext::event(const SceneValue& value) {
    AuthoredEvent out;
    if (!value.present() || value.isNull()) return out;
    if (!value.isArray()) {
        problem("expected a list of calls ({\"target\": ..., \"operation\": ...}), found " +
                value.describe() + " " + value.dump());
        return out;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        FieldPlace place(*this, i);
        bindCall(value[i], out);
    }
    return out;
}

// Checks the form of a call, finds its target, picks the overload and, with live objects, appends
// the bound call to `out`. Any problem ends it early with `out` unchanged.
void DocumentContext::bindCall(const SceneValue& call, AuthoredEvent& out) {
    if (!call.isObject()) {
        problem("expected a call ({\"target\": ..., \"operation\": ...}), found " + call.describe() + " " +
                call.dump());
        return;
    }
    bool bad = false;
    call.forEachMember([&](const std::string& key, SceneValue) {
        if (key != "target"sv && key != "component"sv && key != "operation"sv && key != "argument"sv &&
            key != "dynamic"sv) {
            FieldPlace place(*this, std::string_view(key));
            problem("unknown member of a call (target, component, operation, argument, dynamic)");
            // Only noted here and acted on further down, so a misspelt "operation" is reported
            // both as an unknown member and as a missing operation.
            bad = true;
        }
    });
    const SceneValue target = call.member("target");
    const SceneValue operation = call.member("operation");
    const SceneValue argument = call.member("argument");
    const SceneValue dynamic = call.member("dynamic");
    if (!operation.isString()) {
        problem("a call needs \"operation\" (the operation's name), found " + operation.describe());
        return;
    }
    if (!target.present()) {
        problem("a call needs \"target\" (an object id)");
        return;
    }
    if (dynamic.present() && !dynamic.isBool()) {
        problem("\"dynamic\" is true or false, found " + dynamic.dump());
        return;
    }
    const bool isDynamic = dynamic.isBool() && dynamic.asBool();
    if (argument.present() && !(argument.isBool() || argument.isNumber() || argument.isString())) {
        problem("an argument is a bool, a number or a string, found " + argument.describe() + " " +
                argument.dump());
        return;
    }
    // The two exclude each other: at run time a dynamic call gets the sender's value, so a
    // constant would be ignored.
    if (isDynamic && argument.present()) {
        problem("a dynamic call takes the sender's value; leave out \"argument\"");
        return;
    }
    if (bad) return;

    std::string typeName;
    int index = -1;
    if (call.member("component").present()) {
        if (!call.member("component").isString()) {
            problem("\"component\" is a component type name, found " + call.member("component").dump());
            return;
        }
        typeName = call.member("component").asString();
    }
    if (target.isObject()) {
        bool extra = false;
        target.forEachMember([&](const std::string& key, SceneValue member) {
            if (key == "id"sv) return;
            // The component may be named in the call or inside its target, but not in both. With
            // the name already set, a second one counts as an error.
            if (key == "component"sv && member.isString() && typeName.empty()) {
                typeName = member.asString();
            } else if (key == "index"sv && member.isInteger() && member.asInteger() >= 0 &&
                       member.asInteger() < 1000) {
                index = static_cast<int>(member.asInteger());
            } else {
                extra = true;
            }
        });
        if (extra) {
            problem("a call's target is \"id\" or {\"id\": \"...\", \"component\": \"Type\"}, found " +
                    target.dump());
            return;
        }
    }
    const int objectIndexValue = objectIndex(target, "the call's target");
    if (objectIndexValue < 0) return;
    const std::string& opName = operation.asString();

    // The object's own operations when no component is named and none of its components has one.
    const std::vector<OperationInfo>* pool = nullptr;
    std::vector<const OperationInfo*> overloads;
    int slot = -1;
    const PreparedObject& targetObject = doc_.objects[static_cast<std::size_t>(objectIndexValue)];
    // A named component always leads to the component branch, even for an operation that objects
    // have themselves. Without a name, components that have the operation take precedence over the
    // object's own.
    bool onComponent = !typeName.empty();
    if (!onComponent) {
        for (const auto& type : targetObject.slots) {
            if (!type->operationsNamed(opName).empty()) onComponent = true;
        }
    }
    if (onComponent) {
        // Passes no test, so slots are chosen by the operation's name; two components that both
        // have it need a name or an index.
        slot = selectSlot(objectIndexValue, typeName, index, nullptr, opName);
        if (slot < 0) return;
        overloads = targetObject.slots[static_cast<std::size_t>(slot)]->operationsNamed(opName);
    } else {
        pool = &objectOperations();
        for (const OperationInfo& op : *pool) {
            if (op.name == opName) overloads.push_back(&op);
        }
        if (overloads.empty()) {
            std::vector<std::string> names;
            for (const auto& type : targetObject.slots) {
                for (const OperationInfo& op : type->operations) names.push_back(type->name + "." + op.name);
            }
            for (const OperationInfo& op : objectOperations()) names.push_back(op.name);
            problem("no operation " + inQuotes(opName) + " on object " + inQuotes(targetObject.id) +
                    " (operations: " + joinNames(names) + ")");
            return;
        }
    }

    // Pick the overload the argument is written for; a whole number also suits a float operation.
    const ArgumentKind written = writtenKind(argument);
    const OperationInfo* chosen = nullptr;
    for (const OperationInfo* op : overloads) {
        // A constant must match the overload's kind exactly. The sender's kind is not known here,
        // so a dynamic call accepts any overload that takes an argument, and the first one
        // registered wins.
        const bool fits = isDynamic ? op->argument != ArgumentKind::None : op->argument == written;
        if (fits && (!chosen || op->argument == written)) chosen = op;
    }
    // Runs only when no int overload exists, so an exact match is preferred. With only a float
    // version, the argument 3 is accepted and stored below as 3.0.
    if (!chosen && written == ArgumentKind::Int) {
        for (const OperationInfo* op : overloads) {
            if (op->argument == ArgumentKind::Float) chosen = op;
        }
    }
    if (!chosen) {
        std::vector<std::string> kinds;
        for (const OperationInfo* op : overloads) kinds.emplace_back(argumentKindName(op->argument));
        const std::string given = isDynamic ? "a dynamic call passes the sender's value"
                                  : written == ArgumentKind::None
                                      ? "no argument is given"
                                      : "the argument is a " + std::string(argumentKindName(written));
        problem("operation " + inQuotes(opName) + " takes " + joinNames(kinds) + "; " + given);
        return;
    }
    // Names are verified only in checking mode, as building relies on the check done before.
    if (chosen->sceneName && argument.isString() && checking_ && templates_ &&
        !templates_->sceneExists(argument.asString())) {
        problem("unknown scene " + inQuotes(argument.asString()) + " in a call to " + inQuotes(opName));
        return;
    }
    // Checking ends here, after everything that can be wrong has been examined and before live
    // objects are needed.
    if (!live_) return;

    AuthoredCall bound;
    bound.operation = opName;
    bound.dynamic = isDynamic;
    // The function is copied into the call, so the bound event does not point back into the type's
    // description.
    bound.invoker = chosen->invoke;
    // The constant is stored in the kind the operation takes, not the kind it was written in. A
    // dynamic call has no argument here and keeps the empty value; AuthoredEvent::invoke() passes
    // the sender's value in its place.
    switch (chosen->argument) {
        case ArgumentKind::None:
            break;
        case ArgumentKind::Bool:
            if (argument.isBool()) bound.argument = argument.asBool();
            break;
        case ArgumentKind::Int:
            if (argument.isInteger()) bound.argument = static_cast<int>(argument.asInteger());
            break;
        case ArgumentKind::Float:
            if (argument.isNumber()) bound.argument = static_cast<float>(argument.asNumber());
            break;
        case ArgumentKind::String:
            if (argument.isString()) bound.argument = argument.asString();
            break;
    }
    // The slot is still -1 when one of the object's own operations was chosen, and the target is
    // then the object itself.
    if (slot >= 0) {
        bound.target = Ref<Object>(
            live_->components[static_cast<std::size_t>(objectIndexValue)][static_cast<std::size_t>(slot)]);
    } else {
        bound.target = Ref<Object>(live_->objects[static_cast<std::size_t>(objectIndexValue)]);
    }
    out.calls.push_back(std::move(bound));
}

}  // namespace tenacts
