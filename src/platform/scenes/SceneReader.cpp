// SPDX-License-Identifier: MIT
#include "platform/scenes/SceneReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/DocumentContext.h"
#include "platform/scenes/FieldCodec.h"
#include "platform/scenes/SceneLayers.h"
#include "platform/scenes/TileMerge.h"

namespace tenacts {

namespace {

using nlohmann::json;
// Compared as views: a length check first, and no strlen per comparison.
using namespace std::string_view_literals;

/// An object of the file not yet read: where it is and who holds it.
struct Pending {
    // Points into the document's JSON tree, which must not change while it is read. Null for the
    // object of a tile grid, whose node is kept in gridNodes_.
    const json* node = nullptr;
    int parent = -1;
    // True when the object stands in another's "children", so its parent is fixed and a "parent"
    // member is refused.
    bool nested = false;
    // Where the object is in the file, for example "objects[2].children[0]"; used for messages and
    // as the label when there is no id.
    std::string path;
};

/// Builds the document as json::parse does and notes on the way how deep its values nest (the root at
/// depth 1), so that the limit needs no second walk of the tree.
class DepthNotingBuilder {
public:
    // The second argument lets the library's builder throw on a parse error, which parse() relies
    // on to learn of it.
    explicit DepthNotingBuilder(json& result) : dom_(result, true) {}
    int deepest() const { return deepest_; }

    bool null() { return value() && dom_.null(); }
    bool boolean(bool v) { return value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& text) {
        return value() && dom_.number_float(v, text);
    }
    bool string(json::string_t& v) { return value() && dom_.string(v); }
    bool binary(json::binary_t& v) { return value() && dom_.binary(v); }
    bool start_object(std::size_t size) { return open() && dom_.start_object(size); }
    // A key is not a value of its own, so it adds no depth; the value after it does.
    bool key(json::string_t& k) { return dom_.key(k); }
    bool end_object() { return close() && dom_.end_object(); }
    bool start_array(std::size_t size) { return open() && dom_.start_array(size); }
    bool end_array() { return close() && dom_.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        return dom_.parse_error(at, token, e);
    }

private:
    // Counts a value as one level below the containers open around it. In {"a": [1]} the object is
    // at depth 1, the list at 2 and the number at 3. It returns true so that the call after && is
    // made.
    bool value() {
        deepest_ = std::max(deepest_, open_ + 1);
        return true;
    }
    // The container is counted as a value first and opened afterwards. The other way round it
    // would count itself as its own container and come out one level too deep.
    bool open() {
        value();
        ++open_;
        return true;
    }
    bool close() {
        --open_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int open_ = 0;
    int deepest_ = 0;
};

// Reads one document in passes over a tree that stays in memory. The first gives each object an
// index and notes its id; the later ones look things up by those, so the order of objects in the
// file does not matter. Problems are collected rather than thrown, so that one run reports as many
// as it can.
class Reader {
public:
    Reader(PreparedDocument& doc, ComponentRegistry& registry, TemplateSource& templates)
        : doc_(doc), registry_(registry), context_(registry, doc, templates) {}

    // The order of the passes matters. Members need the ids, the circle check needs the final
    // parents, grids need the components of scene objects they may copy, and fields need all of
    // these.
    void run(std::string_view text) {
        if (!parse(text)) return;
        const json& root = *doc_.json;
        if (doc_.kind == DocumentKind::Template) {
            // The whole file is one object, so the root gets index 0, which the library and the
            // required-field check below count on.
            collect(root, -1, false, "root", 0);
        } else {
            readSceneTop(root);
        }
        // With a problem and no object there is nothing further to check, for example when the top
        // value is a list.
        if (!doc_.problems.empty() && doc_.objects.empty()) return;
        // Works by index because pending_ and the document's objects have the same length and
        // order.
        for (std::size_t i = 0; i < pending_.size(); ++i) readObject(static_cast<int>(i));
        checkParents();
        for (std::size_t g = 0; g < gridNodes_.size(); ++g) readGrid(g);
        // Fields last: links need every object, its components and the templates in place.
        for (std::size_t i = 0; i < doc_.objects.size(); ++i) {
            for (const PreparedComponent& c : doc_.objects[i].components)
                context_.readFields(static_cast<int>(i), c, nullptr);
        }
        for (const PreparedGrid& grid : doc_.grids) {
            // A grid's collider has fields to check only when the file gives "collider" and a
            // solid cell caused its type to be looked up.
            if (!grid.colliderFields || !grid.colliderType) continue;
            PreparedComponent collider;
            collider.type = grid.colliderType;
            collider.node = grid.colliderFields;
            context_.readFields(grid.object, collider, nullptr);
        }
        // A template file's root may leave required fields to the scenes that place it, where they are
        // checked; its children cannot be changed there, so they are checked here.
        for (std::size_t i = doc_.kind == DocumentKind::Template ? 1 : 0; i < doc_.objects.size(); ++i)
            checkRequired(static_cast<int>(i));
    }

private:
    void fileProblem(std::string message) {
        doc_.problems.push_back({doc_.file, {}, {}, std::move(message)});
    }

    // Returns false when the tree must not be used: the text is not valid JSON or it nests too
    // deep. Either way one problem for the whole file is added.
    bool parse(std::string_view text) {
        int deepest = 0;
        try {
            // The document owns the tree on the heap. Components and grids keep pointers into it,
            // so it has to live as long as they do.
            doc_.json = std::make_unique<json>();
            DepthNotingBuilder builder(*doc_.json);
            json::sax_parse(text.begin(), text.end(), &builder);
            deepest = builder.deepest();
        } catch (const json::parse_error& e) {
            doc_.json.reset();  // as after a failed json::parse: nothing half built is kept
            // Line and column of the byte where reading stopped, counted from 1.
            const std::size_t stop = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
            int line = 1;
            int column = 1;
            for (std::size_t i = 0; i < stop; ++i) {
                if (text[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    // Columns count bytes, so a character of two bytes in UTF-8 moves the column
                    // by 2.
                    ++column;
                }
            }
            std::string detail = e.what();
            // The library's message begins with its own name and position. Cutting after the first
            // ": " that follows "parse error" leaves just the reason; if the text is not found,
            // the message stays whole.
            const std::size_t at = detail.find(": ", detail.find("parse error"));
            if (at != std::string::npos) detail = detail.substr(at + 2);
            fileProblem("line " + std::to_string(line) + ", column " + std::to_string(column) +
                        ": invalid JSON: " + detail);
            return false;
        } catch (const std::exception& e) {
            doc_.json.reset();
            fileProblem(std::string("invalid JSON: ") + e.what());
            return false;
        }
        // Compared after the parse but before the recursive reading starts, so the later passes
        // meet a tree of bounded depth.
        if (deepest > SceneReader::maxJsonDepth) {
            fileProblem("values nested deeper than " + std::to_string(SceneReader::maxJsonDepth) + " levels");
            return false;
        }
        return true;
    }

    // A bad member is reported and skipped, and the others are still read.
    void readSceneTop(const json& root) {
        if (!root.is_object()) {
            fileProblem("a scene file is an object with \"objects\" (and \"tiles\"), found " +
                        SceneValue(&root).describe());
            return;
        }
        // The library's objects are walked in the order of their keys, so "objects" come before
        // "tiles" and get the lower indices, wherever the file puts them.
        for (auto it = root.begin(); it != root.end(); ++it) {
            const std::string& key = it.key();
            if (key == "objects"sv) {
                if (!it->is_array()) {
                    fileProblem("\"objects\" is a list of objects");
                    continue;
                }
                for (std::size_t i = 0; i < it->size(); ++i)
                    collect((*it)[i], -1, false, "objects[" + std::to_string(i) + "]", 0);
            } else if (key == "tiles"sv) {
                // One grid may stand alone without a list around it; its path is then "tiles" with
                // no index.
                if (it->is_object()) {
                    addGrid(*it, "tiles");
                } else if (it->is_array()) {
                    for (std::size_t i = 0; i < it->size(); ++i)
                        addGrid((*it)[i], "tiles[" + std::to_string(i) + "]");
                } else {
                    fileProblem("\"tiles\" is a tile grid or a list of them");
                }
            } else if (key != "comment"sv) {
                fileProblem("unknown member " + inQuotes(key) + " (a scene has \"objects\" and \"tiles\")");
            }
        }
    }

    /// First pass: every object and its id, so links can find objects written later in the file.
    void collect(const json& node, int parent, bool nested, std::string path, int depth) {
        // Objects at the top have depth 0, and each "children" adds 1. An object beyond the limit
        // is left out together with all it holds.
        if (depth > SceneReader::maxObjectDepth) {
            fileProblem(path + ": objects nested deeper than " + std::to_string(SceneReader::maxObjectDepth) +
                        " levels");
            return;
        }
        if (!node.is_object()) {
            fileProblem(path + ": expected an object, found " + SceneValue(&node).describe());
            return;
        }
        // The index the object is about to get. An object must be added to both lists in the same
        // step, or the indices of later ones would no longer match.
        const int index = static_cast<int>(doc_.objects.size());
        PreparedObject object;
        object.parent = parent;
        const auto id = node.find("id");
        // A missing id is allowed. One that is empty or not a string is treated the same here and
        // reported later by readObject().
        if (id == node.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
            object.label = path;
        } else {
            object.id = id->get_ref<const std::string&>();
            object.label = object.id;
            // The first object with an id keeps it, so links to that id lead to the first one even
            // when it appears again.
            const auto [it, fresh] = doc_.ids.emplace(object.id, index);
            if (!fresh) {
                // Added before the problem is reported, so that the index given to the context
                // already has an object behind it.
                doc_.objects.push_back(std::move(object));
                pending_.push_back({&node, parent, nested, path});
                context_.at(index, "id");
                context_.problem("duplicate id (also " +
                                 doc_.objects[static_cast<std::size_t>(it->second)].label + " at " +
                                 pending_[static_cast<std::size_t>(it->second)].path + ")");
                // The children are collected all the same, so that mistakes in them show up in the
                // same run.
                collectChildren(node, index, path, depth);
                return;
            }
        }
        doc_.objects.push_back(std::move(object));
        pending_.push_back({&node, parent, nested, path});
        // Runs after the object itself has been added, so a parent's index is lower than those of
        // its children.
        collectChildren(node, index, path, depth);
    }

    void collectChildren(const json& node, int index, const std::string& path, int depth) {
        const auto children = node.find("children");
        // A "children" that is not a list is passed over quietly here; readObject() reports it.
        if (children == node.end() || !children->is_array()) return;
        for (std::size_t i = 0; i < children->size(); ++i) {
            collect((*children)[i], index, true, path + ".children[" + std::to_string(i) + "]", depth + 1);
        }
    }

    // A grid gets an object of its own, which shares the index and id space with the others, so it
    // can be linked to by id.
    void addGrid(const json& node, std::string path) {
        if (!node.is_object()) {
            fileProblem(path + ": a tile grid is an object with \"rows\" and \"legend\"");
            return;
        }
        const int index = static_cast<int>(doc_.objects.size());
        PreparedObject object;
        object.label = path;
        // Used unless the grid gives a "name", which readGrid() puts in its place.
        object.name = "Tiles";
        const auto id = node.find("id");
        if (id != node.end() && id->is_string() && !id->get_ref<const std::string&>().empty()) {
            object.id = id->get<std::string>();
            object.label = object.id;
            if (!doc_.ids.emplace(object.id, index).second) {
                doc_.objects.push_back(std::move(object));
                context_.at(index, "id");
                context_.problem("duplicate id");
                // Even a refused grid takes its place in pending_, with no node, so both lists
                // stay in step. Its cells are not read, as it is not added to gridNodes_.
                pending_.push_back({nullptr, -1, false, path});
                return;
            }
        }
        doc_.objects.push_back(std::move(object));
        pending_.push_back({nullptr, -1, false, path});
        gridNodes_.emplace_back(&node, index);
    }

    // Gives no value when the reading added a problem, so the field stays unset. With
    // `allowNumber` a single number s stands for (s, s, 1): a scale of 2 becomes (2, 2, 1).
    std::optional<Vec3> readVector(const SceneValue& value, const char* place, int index, bool allowNumber) {
        context_.at(index, place);
        if (allowNumber && value.isNumber()) {
            float s = 1;
            detail::readFloat(value, s, context_);
            return Vec3{s, s, 1.0f};
        }
        Vec3 v;
        // The readers report through the context, so a longer list of problems afterwards is the
        // sign that the value was bad. The same test is used throughout this class.
        const std::size_t before = doc_.problems.size();
        detail::readVec3(value, v, context_);
        if (doc_.problems.size() != before) return std::nullopt;
        return v;
    }

    void readTransform(const json& node, PreparedObject& object, int index) {
        if (!node.is_object()) {
            context_.at(index, "transform");
            context_.problem("expected {\"position\": ..., \"rotation\": ..., \"scale\": ...}, found " +
                             SceneValue(&node).describe());
            return;
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            const SceneValue value(&*it);
            if (it.key() == "position"sv) {
                object.position = readVector(value, "transform.position", index, false);
            } else if (it.key() == "rotation"sv) {
                context_.at(index, "transform.rotation");
                Quat q;
                const std::size_t before = doc_.problems.size();
                detail::readRotation(value, q, context_);
                // Stored only when it read without a problem; otherwise the object counts as
                // having no rotation of its own.
                if (doc_.problems.size() == before) object.rotation = q;
            } else if (it.key() == "scale"sv) {
                std::optional<Vec3> s = readVector(value, "transform.scale", index, true);
                // A scale of two numbers speaks of the plane alone, so z becomes 1: [2, 3] gives
                // (2, 3, 1).
                if (s && value.isArray() && value.size() == 2) s->z = 1.0f;
                object.scale = s;
            } else {
                context_.at(index, "transform." + it.key());
                context_.problem("unknown member of a transform (position, rotation, scale)");
            }
        }
    }

    // Leaves `out` as it was when the value is not a good string, so a default such as the grid's
    // name survives.
    void readString(const SceneValue& value, std::optional<std::string>& out, int index, const char* place) {
        context_.at(index, place);
        std::string s;
        const std::size_t before = doc_.problems.size();
        detail::readString(value, s, context_);
        if (doc_.problems.size() == before) out = std::move(s);
    }

    // Second pass for one object: everything but the fields of its components, which have to wait
    // for the other objects.
    void readObject(int index) {
        const Pending& pending = pending_[static_cast<std::size_t>(index)];
        if (!pending.node) return;  // a tile grid's object, read with its grid
        const json& node = *pending.node;
        // This reference stays valid because objects are added in the first pass alone. Adding one
        // from here on could move the list and leave it dangling.
        PreparedObject& object = doc_.objects[static_cast<std::size_t>(index)];
        // Remembered rather than read at once. How components are read depends on "template", and
        // keys are walked in sorted order, in which "components" comes first.
        const json* components = nullptr;
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const SceneValue value(&*it);
            if (key == "id"sv) {
                // Only the form is checked here; duplicates were found when the ids were
                // collected.
                if (!value.isString() || value.asString().empty()) {
                    context_.at(index, "id");
                    context_.problem("an id is a non-empty string, found " + value.dump());
                }
            } else if (key == "name"sv) {
                readString(value, object.name, index, "name");
            } else if (key == "tag"sv) {
                readString(value, object.tag, index, "tag");
            } else if (key == "layer"sv) {
                std::optional<std::string> name;
                readString(value, name, index, "layer");
                // readString() has already reported the problem, so the layer stays unset without
                // a second message.
                if (!name) continue;
                const int layer = sceneLayerByName(*name);
                if (layer < 0 || layer > 31) {
                    // The context still points at "layer" from the call of readString(), so the
                    // place need not be set again.
                    context_.problem("unknown layer " + inQuotes(*name));
                } else {
                    object.layer = layer;
                }
            } else if (key == "active"sv) {
                context_.at(index, "active");
                bool on = true;
                const std::size_t before = doc_.problems.size();
                detail::readBool(value, on, context_);
                if (doc_.problems.size() == before) object.active = on;
            } else if (key == "transform"sv) {
                readTransform(*it, object, index);
            } else if (key == "components"sv) {
                components = &*it;
            } else if (key == "children"sv) {
                if (!value.isArray()) {
                    context_.at(index, "children");
                    context_.problem("expected a list of objects, found " + value.describe());
                }
            } else if (key == "parent"sv) {
                readParent(value, index, pending.nested, object);
            } else if (key == "template"sv) {
                context_.at(index, "template");
                // The {"object": ...} form names an object of this scene, which cannot be placed
                // this way, so it is refused before it is looked up.
                if (value.isObject() && value.member("object").present()) {
                    context_.problem(
                        "an object is placed from a template file; an object of the scene is copied by "
                        "code or a tile legend instead");
                    continue;
                }
                // Only a file can be placed, so a plain name means the file even when an object of
                // this scene has that id (the placed object itself, typically: "player").
                object.copyOf = context_.templateUse(value, true, true);
                // An index of 0 or more means that the name led to an object of this document, not
                // to a file. The use is dropped after the report, so the object is read on as a
                // plain one.
                if (object.copyOf && object.copyOf->object >= 0) {
                    context_.problem("an object is placed from a template file; " +
                                     inQuotes(object.copyOf->name) + " is an object of this file");
                    object.copyOf.reset();
                }
            } else if (key != "comment"sv) {
                context_.at(index, key);
                context_.problem(
                    "unknown member of an object (id, name, tag, layer, active, transform, components, "
                    "children, parent, template)");
            }
        }
        if (object.copyOf && object.copyOf->file) {
            // A copy starts with the components of the template's root, in the same order. A slot
            // number therefore means the same component in both.
            object.slots = object.copyOf->file->objects.front().slots;
        }
        // Runs after the loop, when copyOf and the slots are settled.
        if (components) readComponents(*components, index);
    }

    void readParent(const SceneValue& value, int index, bool nested, PreparedObject& object) {
        context_.at(index, "parent");
        // A template's objects and nested ones have their parent from the place they stand in, so
        // a second statement of it is refused rather than compared.
        if (nested || doc_.kind == DocumentKind::Template) {
            context_.problem(doc_.kind == DocumentKind::Template
                                 ? "a template nests its objects in \"children\""
                                 : "an object in \"children\" already has its parent");
            return;
        }
        if (!value.isString()) {
            context_.problem("expected the parent's id, found " + value.dump());
            return;
        }
        // The ids are complete after the first pass, so a parent may come later in the file than
        // its child. An object that names itself is found here too and left to checkParents().
        const auto it = doc_.ids.find(value.asString());
        if (it == doc_.ids.end()) {
            context_.problem("no object with id " + inQuotes(value.asString()));
            return;
        }
        object.parent = it->second;
    }

    // Follows the parents up from each object. With a under b and b under a, the walk from a comes
    // back to a, is reported, and a loses its parent; the walk from b then ends at a, so the
    // circle is reported once.
    void checkParents() {
        const int count = static_cast<int>(doc_.objects.size());
        for (int i = 0; i < count; ++i) {
            int at = doc_.objects[static_cast<std::size_t>(i)].parent;
            for (int steps = 0; at >= 0; ++steps) {
                // The second test ends the walk of an object that hangs below a circle without
                // being part of it. More steps than there are objects means that some parent was
                // passed twice.
                if (at == i || steps > count) {
                    context_.at(i, "parent");
                    context_.problem("the parents go round in a circle");
                    // Cutting the link opens the circle, so later walks up the parents come to an
                    // end.
                    doc_.objects[static_cast<std::size_t>(i)].parent = -1;
                    break;
                }
                at = doc_.objects[static_cast<std::size_t>(at)].parent;
            }
        }
    }

    /// Reports every required field of the object that neither it nor, for a copy, its template
    /// (and that template's own template) sets.
    void checkRequired(int index) {
        const PreparedObject& object = doc_.objects[static_cast<std::size_t>(index)];
        // The field names come as "Type.field", which is the form a place in a message has.
        for (const std::string& field : unsetRequired(object)) {
            context_.at(index, field);
            context_.problem("not set: this field has no default and must be authored");
        }
    }

    /// A template file copied as it is (by a tile legend) must set its required fields itself; the
    /// problem goes to the current place (the legend entry).
    void checkCopiedAsItIs(const std::optional<TemplateUse>& use) {
        // Nothing is checked for an object of the scene, which is checked with the others, nor for
        // a template still being read, whose components may not be complete yet.
        if (!use || !use->file || use->file->reading || use->file->objects.empty()) return;
        for (const std::string& field : unsetRequired(use->file->objects.front())) {
            context_.problem("template " + inQuotes(use->name) + " leaves " + field +
                             " unset (it has no default; a tile copies the template as it is)");
        }
    }

    // Looks at the object first, then at the root of its template, and so on up the chain. The
    // same slot number works at each step because a copy takes its slots from the template.
    static bool setsField(const PreparedObject& object, int slot, const std::string& field) {
        for (const PreparedComponent& c : object.components) {
            // Only asks whether the field is written there. A field with a bad value counts as
            // set, so it is not reported as missing as well.
            if (c.slot == slot && c.node && c.node->contains(field)) return true;
        }
        const bool fromFile = object.copyOf && object.copyOf->file && !object.copyOf->file->objects.empty();
        return fromFile && setsField(object.copyOf->file->objects.front(), slot, field);
    }

    /// "Type.field" of every required field left unset; nothing for a copy whose template is broken
    /// (its own problems are reported already).
    static std::vector<std::string> unsetRequired(const PreparedObject& object) {
        std::vector<std::string> unset;
        // Without the template's root it cannot be known what the template sets, so no guess is
        // made.
        if (object.copyOf && !(object.copyOf->file && !object.copyOf->file->objects.empty())) return unset;
        // Goes by slots, not by the components written in the file, so a copy also answers for
        // components it does not mention.
        for (std::size_t s = 0; s < object.slots.size(); ++s) {
            const auto& type = object.slots[s];
            if (!type) continue;
            for (const FieldInfo& f : type->fields) {
                if (f.required && !setsField(object, static_cast<int>(s), f.name))
                    unset.push_back(type->name + "." + f.name);
            }
        }
        return unset;
    }

    // On a plain object each entry adds a component; on a template copy it changes one the
    // template has. An entry that is refused is left out and the next is read.
    void readComponents(const json& list, int index) {
        PreparedObject& object = doc_.objects[static_cast<std::size_t>(index)];
        if (!list.is_array()) {
            context_.at(index, "components");
            context_.problem("expected a list of components, found " + SceneValue(&list).describe());
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& node = list[i];
            context_.at(index, "components");
            // Until the type is known, the place can only be given as a position in the list;
            // after that the type name is used.
            context_.enter(i);
            if (!node.is_object()) {
                context_.problem("expected a component ({\"type\": \"...\", fields...}), found " +
                                 SceneValue(&node).describe());
                continue;
            }
            const auto type = node.find("type");
            if (type == node.end() || !type->is_string()) {
                context_.problem("a component needs \"type\" (its type name)");
                continue;
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            PreparedComponent component;
            component.node = &node;
            component.type = registry_.find(typeName);
            if (!component.type) {
                // Reported under the name that was written, so the message shows which type was
                // not found.
                context_.at(index, typeName);
                context_.problem("unknown component type");
                continue;
            }
            const auto enabled = node.find("enabled");
            if (enabled != node.end()) {
                context_.at(index, typeName + ".enabled");
                // A bad value is reported and leaves the component's default in place; the
                // component itself is still kept.
                if (enabled->is_boolean()) {
                    component.enabled = enabled->get<bool>();
                } else {
                    context_.problem("expected true or false, found " + SceneValue(&*enabled).dump());
                }
            }
            // If the template's slots are A, B and A, an entry for B finds slot 1. One for A finds
            // two and is refused, since nothing in the entry says which is meant, and one for C
            // finds none.
            if (object.copyOf) {
                // On a template copy a component changes fields of the copy's own component of that type.
                int found = -1;
                int matches = 0;
                for (int s = 0; s < static_cast<int>(object.slots.size()); ++s) {
                    if (object.slots[static_cast<std::size_t>(s)]->name == typeName) {
                        found = s;
                        ++matches;
                    }
                }
                context_.at(index, typeName);
                if (matches == 0) {
                    context_.problem("template " + inQuotes(object.copyOf->name) + " has no " + typeName +
                                     " to change (a copy's components change the template's, they add none)");
                    continue;
                }
                if (matches > 1) {
                    context_.problem("template " + inQuotes(object.copyOf->name) + " has " +
                                     std::to_string(matches) + " " + typeName +
                                     " components; change them in the template");
                    continue;
                }
                component.slot = found;
            } else if (!object.copyOf) {
                // Takes the next free slot. Refused entries do not reach this point, so slot
                // numbers have no gaps and follow the order of the accepted components.
                component.slot = static_cast<int>(object.slots.size());
                object.slots.push_back(component.type);
            }
            object.components.push_back(std::move(component));
        }
    }

    // Turns one grid into pieces, solid blocks and regions. Settings are read first, then the
    // legend, then the cells, because a cell needs both. A return on the way leaves the grid out
    // of the document, after a problem has been reported.
    void readGrid(std::size_t g) {
        const json& node = *gridNodes_[g].first;
        const int index = gridNodes_[g].second;
        // Grids add no objects, so this reference holds for the whole method.
        PreparedObject& object = doc_.objects[static_cast<std::size_t>(index)];
        PreparedGrid grid;
        grid.object = index;
        Vec2 cell{1, 1};
        const json* rows = nullptr;
        const json* legend = nullptr;
        // Used for the solid cells unless "collider" names another type.
        std::string colliderTypeName = "BoxCollider2D";
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const SceneValue value(&*it);
            if (key == "id"sv || key == "comment"sv) {
                continue;
            } else if (key == "name"sv) {
                readString(value, object.name, index, "name");
            } else if (key == "origin"sv) {
                object.position = readVector(value, "origin", index, false);
            } else if (key == "cellSize"sv) {
                context_.at(index, "cellSize");
                if (value.isNumber()) {
                    float s = 1;
                    detail::readFloat(value, s, context_);
                    // One number makes square cells: 2 gives cells of 2 by 2.
                    cell = {s, s};
                } else {
                    detail::readVec2(value, cell, context_);
                }
                // Written as "not greater than 0" so that a value that is not a number, which
                // fails every comparison, is refused as well.
                if (!(cell.x > 0 && cell.y > 0)) context_.problem("cells are wider and taller than 0");
            } else if (key == "rows"sv) {
                // Only noted here, as the keys are not walked in the order they are needed.
                rows = &*it;
            } else if (key == "legend"sv) {
                legend = &*it;
            } else if (key == "solidLayer"sv) {
                std::optional<std::string> name;
                readString(value, name, index, "solidLayer");
                if (!name) continue;
                grid.solidLayer = sceneLayerByName(*name);
                if (grid.solidLayer < 0 || grid.solidLayer > 31) {
                    context_.problem("unknown layer " + inQuotes(*name));
                    // Put back to a layer that exists, so that the grid never holds an index out
                    // of range, even in a refused document.
                    grid.solidLayer = 0;
                }
            } else if (key == "solidTag"sv) {
                std::optional<std::string> tag;
                readString(value, tag, index, "solidTag");
                if (tag) grid.solidTag = *tag;
            } else if (key == "collider"sv) {
                context_.at(index, "collider");
                if (!value.isObject()) {
                    context_.problem("expected the fields of the solid cells' collider, found " +
                                     value.describe());
                    continue;
                }
                if (value.member("type").present()) {
                    if (!value.member("type").isString()) {
                        context_.problem("\"type\" is a component type name");
                        continue;
                    }
                    colliderTypeName = value.member("type").asString();
                }
                grid.colliderFields = &*it;
            } else {
                context_.at(index, key);
                context_.problem(
                    "unknown member of a tile grid (id, name, origin, cellSize, rows, legend, solidLayer, "
                    "solidTag, collider)");
            }
        }
        if (!rows || !rows->is_array()) {
            context_.at(index, "rows");
            context_.problem("a tile grid needs \"rows\": a list of strings, top row first");
            return;
        }
        // What one legend character stands for: a template copied into each cell, a template
        // stretched over each connected group, and whether the cell is solid. These can be
        // combined.
        struct Entry {
            std::optional<TemplateUse> source;
            std::optional<TemplateUse> region;
            bool solid = false;
            Quat rotation;
            Vec3 offset;
        };
        // Indexed by the character's code, so a cell is looked up without a search. An empty place
        // means that the character is not in the legend.
        std::vector<std::optional<Entry>> entries(128);
        if (legend && !legend->is_object()) {
            context_.at(index, "legend");
            context_.problem(
                "the legend maps one character to a template: {\"#\": {\"template\": \"...\", \"solid\": "
                "true}}");
            // The grid is read on as if it had no legend, so characters other than "." and space
            // are then reported as well.
            legend = nullptr;
        }
        if (legend) {
            for (auto it = legend->begin(); it != legend->end(); ++it) {
                const std::string& key = it.key();
                context_.at(index, "legend." + key);
                // The length is in bytes, so a character outside ASCII fails it, and control
                // characters below 32 are refused. Space and "." may be keys; they then stand for
                // their entry instead of an empty cell.
                if (key.size() != 1 || static_cast<unsigned char>(key[0]) >= 128 || key[0] < 32) {
                    context_.problem("a legend key is one plain character");
                    continue;
                }
                Entry entry;
                const SceneValue value(&*it);
                if (value.isString()) {
                    // The short form: the template is copied into the cell, which is not solid and
                    // has no turn, offset or region.
                    entry.source = context_.templateUse(value, true);
                    if (!entry.source) continue;
                    checkCopiedAsItIs(entry.source);
                } else if (value.isObject()) {
                    // Noted instead of stopping, so the other members of the entry are checked
                    // too. One bad member drops the whole entry.
                    bool bad = false;
                    value.forEachMember([&](const std::string& member, SceneValue v) {
                        context_.at(index, "legend." + key + "." + member);
                        if (member == "template"sv) {
                            entry.source = context_.templateUse(v, true);
                            bad = bad || !entry.source;
                            checkCopiedAsItIs(entry.source);
                        } else if (member == "region"sv) {
                            entry.region = context_.templateUse(v, true);
                            bad = bad || !entry.region;
                            checkCopiedAsItIs(entry.region);
                        } else if (member == "solid"sv) {
                            if (v.isBool()) {
                                entry.solid = v.asBool();
                            } else {
                                context_.problem("expected true or false, found " + v.dump());
                                bad = true;
                            }
                        } else if (member == "rotation"sv) {
                            const std::size_t before = doc_.problems.size();
                            detail::readRotation(v, entry.rotation, context_);
                            bad = bad || doc_.problems.size() != before;
                        } else if (member == "offset"sv) {
                            const std::size_t before = doc_.problems.size();
                            detail::readVec3(v, entry.offset, context_);
                            bad = bad || doc_.problems.size() != before;
                        } else {
                            context_.problem(
                                "unknown member of a legend entry (template, region, solid, rotation, "
                                "offset)");
                            bad = true;
                        }
                    });
                    if (bad) continue;
                } else {
                    context_.problem(
                        "expected a template name or {\"template\": ..., \"solid\": ...}, found " +
                        value.describe());
                    continue;
                }
                // An entry that was dropped leaves its place empty, so cells with that character
                // are reported as not in the legend.
                entries[static_cast<unsigned char>(key[0])] = std::move(entry);
            }
        }

        const int height = static_cast<int>(rows->size());
        int width = 0;
        for (const json& row : *rows) {
            // Rows may differ in length; the longest sets the width. Rows that are not strings are
            // reported further down.
            if (row.is_string())
                width = std::max(width, static_cast<int>(row.get_ref<const std::string&>().size()));
        }
        // Checked before any cell is read, so the work and memory that follow are bounded. The
        // sides are tested first and the product is made in long long, where it cannot overflow.
        // Short rows count at full width.
        if (height > SceneReader::maxGridSide || width > SceneReader::maxGridSide ||
            static_cast<long long>(height) * width > SceneReader::maxGridCells) {
            context_.at(index, "rows");
            context_.problem("a tile grid is at most " + std::to_string(SceneReader::maxGridSide) +
                             " cells a side and " + std::to_string(SceneReader::maxGridCells) + " cells");
            return;
        }
        // One mask per row, as long as the row itself. A row that is not a string keeps an empty
        // mask, which means no solid cells.
        std::vector<std::vector<bool>> solid(static_cast<std::size_t>(height));
        // One mask per character, so two characters that share a region template still make
        // separate regions even where they touch.
        std::map<unsigned char, std::vector<std::vector<bool>>> regionCells;
        bool anySolid = false;
        for (int r = 0; r < height; ++r) {
            const json& row = (*rows)[static_cast<std::size_t>(r)];
            context_.at(index, "rows[" + std::to_string(r) + "]");
            if (!row.is_string()) {
                context_.problem("expected a string of cells, found " + SceneValue(&row).describe());
                continue;
            }
            const std::string& text = row.get_ref<const std::string&>();
            solid[static_cast<std::size_t>(r)].assign(text.size(), false);
            for (int c = 0; c < static_cast<int>(text.size()); ++c) {
                // Taken as unsigned, because a plain char may be negative for bytes from 128 up
                // and could not serve as an index.
                const auto ch = static_cast<unsigned char>(text[static_cast<std::size_t>(c)]);
                const std::optional<Entry>* entry = ch < 128 ? &entries[ch] : nullptr;
                if (!entry || !*entry) {
                    // Reached only when the legend has no entry for the character, which is what
                    // makes "." and space empty.
                    if (ch == ' ' || ch == '.') continue;
                    context_.problem("column " + std::to_string(c + 1) + ": " +
                                     (ch < 128 && ch >= 32 ? inQuotes(std::string(1, static_cast<char>(ch)))
                                                           : std::string("a character")) +
                                     " is not in the legend (\".\" and \" \" are empty)");
                    continue;
                }
                const Entry& e = **entry;
                // The top row comes first in the file but y grows upwards, so rows are flipped.
                // With 3 rows and cells 1 wide and 2 high, row 0, column 2 lies at (2, 4). The
                // point is the cell's centre, so the origin is the centre of the bottom left cell.
                const Vec3 local{static_cast<float>(c) * cell.x, static_cast<float>(height - 1 - r) * cell.y,
                                 0.0f};
                // The legend's offset is in the grid's own units, not in cells. It moves the
                // copied piece alone; solid blocks and regions keep to the cells.
                if (e.source) grid.pieces.push_back({*e.source, local + e.offset, e.rotation});
                if (e.region) {
                    auto& mask = regionCells[ch];
                    // Has an effect only at the first cell of this character, and the line below
                    // at the first in this row; later calls ask for the size already there.
                    mask.resize(static_cast<std::size_t>(height));
                    mask[static_cast<std::size_t>(r)].resize(text.size(), false);
                    mask[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
                }
                if (e.solid) {
                    solid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
                    anySolid = true;
                }
            }
        }
        // A grid without solid cells does not need the collider type, so it is not looked up and
        // may be unregistered.
        if (anySolid) {
            grid.colliderType = registry_.find(colliderTypeName);
            context_.at(index, "collider");
            if (!grid.colliderType) {
                // Both problems leave the reading going, so the regions are still checked
                // afterwards.
                context_.problem("solid cells need the component type " + inQuotes(colliderTypeName) +
                                 " (not registered)");
            } else if (const FieldInfo* size = grid.colliderType->field("size");
                       !size || size->kind != FieldKind::Vec2) {
                context_.problem(colliderTypeName +
                                 " has no 2D vector field \"size\" to fit the solid cells");
            }
            // Neighbouring solid cells are joined into rectangles, so a long floor becomes one
            // block instead of one per cell.
            for (const CellRect& rect : mergeSolidCells(solid)) {
                // The middle between the first and last column: a rectangle of 3 columns from
                // column 2 has its centre at 2 + (3 - 1) * 0.5 = 3.
                const float centreColumn =
                    static_cast<float>(rect.column) + static_cast<float>(rect.columns - 1) * 0.5f;
                const float centreRow =
                    static_cast<float>(rect.row) + static_cast<float>(rect.rows - 1) * 0.5f;
                // The row is flipped as for single cells. With 4 rows and cells of size 1, a block
                // over rows 2 and 3 has its centre row at 2.5, so y is 3 - 2.5 = 0.5, and its
                // height is 2.
                grid.blocks.push_back(
                    {{centreColumn * cell.x, (static_cast<float>(height - 1) - centreRow) * cell.y},
                     {static_cast<float>(rect.columns) * cell.x, static_cast<float>(rect.rows) * cell.y}});
            }
        }
        // A character gets into this map only when its entry has a region, so both values read
        // through below are there.
        for (auto& [symbol, cells] : regionCells) {
            context_.at(index, "legend." + std::string(1, static_cast<char>(symbol)) + ".region");
            addRegions(grid, *entries[symbol]->region, cells, cell, height);
        }
        doc_.grids.push_back(std::move(grid));
    }

    /// The components a template use will have, in order (null when it has problems of its own).
    const std::vector<std::shared_ptr<const ComponentType>>* slotsOf(const TemplateUse& use) const {
        // Complete by now, because all objects of the scene are read before the first grid.
        if (use.object >= 0) return &doc_.objects[static_cast<std::size_t>(use.object)].slots;
        if (use.file && !use.file->objects.empty()) return &use.file->objects.front().slots;
        return nullptr;
    }

    /// One region copy per 4-connected group of the symbol's cells.
    void addRegions(PreparedGrid& grid, const TemplateUse& source, std::vector<std::vector<bool>>& cells,
                    Vec2 cell, int height) {
        int slot = -1;
        std::shared_ptr<const ComponentType> type;
        // When the slots are unknown the check is skipped without a message, since the template's
        // own problems already stand.
        if (const auto* slots = slotsOf(source)) {
            for (std::size_t i = 0; i < slots->size(); ++i) {
                const auto& t = (*slots)[i];
                const FieldInfo* size = t ? t->field("size") : nullptr;
                const FieldInfo* offset = t ? t->field("offset") : nullptr;
                // The first component with both a size and an offset of two numbers is the one
                // fitted to the region. Both are needed, because a group of cells may take several
                // rectangles away from its centre.
                if (size && offset && size->kind == FieldKind::Vec2 && offset->kind == FieldKind::Vec2) {
                    slot = static_cast<int>(i);
                    type = t;
                    break;
                }
            }
            if (slot < 0) {
                context_.problem("region template " + inQuotes(source.name) +
                                 " needs a collider with a size and an offset to cover its region");
                return;
            }
        }
        const int rows = static_cast<int>(cells.size());
        // Each cell still set starts a new group, which is then taken out of `cells`. The masks
        // are therefore used up when the method returns.
        for (int r0 = 0; r0 < rows; ++r0) {
            for (int c0 = 0; c0 < static_cast<int>(cells[static_cast<std::size_t>(r0)].size()); ++c0) {
                if (!cells[static_cast<std::size_t>(r0)][static_cast<std::size_t>(c0)]) continue;
                // Take the group out of the cells, noting its own mask.
                std::vector<std::vector<bool>> group(static_cast<std::size_t>(rows));
                std::vector<std::pair<int, int>> todo{{r0, c0}};
                // A cell is cleared when it goes on the list, not when it comes off. Otherwise two
                // neighbours could both add it.
                cells[static_cast<std::size_t>(r0)][static_cast<std::size_t>(c0)] = false;
                int minC = c0, maxC = c0, minR = r0, maxR = r0;
                while (!todo.empty()) {
                    const auto [r, c] = todo.back();
                    todo.pop_back();
                    // The group's row is made just long enough for this column, as the cells' rows
                    // may differ in length too.
                    auto& row = group[static_cast<std::size_t>(r)];
                    if (row.size() <= static_cast<std::size_t>(c))
                        row.resize(static_cast<std::size_t>(c) + 1, false);
                    row[static_cast<std::size_t>(c)] = true;
                    // Keeps the box around the group, from which its centre is taken.
                    minC = std::min(minC, c);
                    maxC = std::max(maxC, c);
                    minR = std::min(minR, r);
                    maxR = std::max(maxR, r);
                    // Only the four sides count, so cells that touch at a corner belong to
                    // different groups.
                    for (const auto& [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const int nr = r + dr;
                        const int nc = c + dc;
                        if (nr < 0 || nr >= rows || nc < 0) continue;
                        auto& next = cells[static_cast<std::size_t>(nr)];
                        // The upper limit of the column depends on the row, so it is tested here.
                        // A short row simply has no cell at that column.
                        if (static_cast<std::size_t>(nc) >= next.size() ||
                            !next[static_cast<std::size_t>(nc)])
                            continue;
                        next[static_cast<std::size_t>(nc)] = false;
                        todo.push_back({nr, nc});
                    }
                }
                // Turns a column and row, which may lie between cells, into a position in the
                // grid, with the rows flipped as for the pieces.
                auto at = [&](float column, float row) {
                    return Vec2{column * cell.x, (static_cast<float>(height - 1) - row) * cell.y};
                };
                GridRegion region;
                region.source = source;
                region.colliderType = type;
                region.colliderSlot = slot;
                // The middle of the box, not of the cells: columns 2 to 5 and rows 0 and 1 of a
                // grid 3 high give column 3.5 and row 0.5, so (3.5, 1.5) with cells of size 1. For
                // an L shape this may lie outside the cells.
                const Vec2 centre =
                    at(static_cast<float>(minC + maxC) * 0.5f, static_cast<float>(minR + maxR) * 0.5f);
                region.centre = {centre.x, centre.y, 0.0f};
                // A group that is no rectangle is covered by several. They stay in one region, so
                // an L-shaped group is still one copy of the template.
                for (const CellRect& rect : mergeSolidCells(group)) {
                    const Vec2 middle =
                        at(static_cast<float>(rect.column) + static_cast<float>(rect.columns - 1) * 0.5f,
                           static_cast<float>(rect.row) + static_cast<float>(rect.rows - 1) * 0.5f);
                    // Stored relative to the region's centre, where the copy is placed.
                    region.rectangles.push_back({middle - centre,
                                                 {static_cast<float>(rect.columns) * cell.x,
                                                  static_cast<float>(rect.rows) * cell.y}});
                }
                grid.regions.push_back(std::move(region));
            }
        }
    }

    PreparedDocument& doc_;
    ComponentRegistry& registry_;
    DocumentContext context_;
    // One entry for each of the document's objects at the same index; entries of grids have no
    // node.
    std::vector<Pending> pending_;
    // The JSON node of each accepted grid and the index of its object.
    std::vector<std::pair<const json*, int>> gridNodes_;
};

}  // namespace

void SceneReader::read(PreparedDocument& doc, std::string_view text, ComponentRegistry& registry,
                       TemplateSource& templates) {
    // Marks the document as unfinished while templates that lead back to it may already find it in
    // the library's cache. checkCopiedAsItIs() leaves such a document alone.
    doc.reading = true;
    Reader(doc, registry, templates).run(text);
    doc.reading = false;
}

}  // namespace tenacts
