// SPDX-License-Identifier: MIT
#include "platform/scenes/SceneBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

namespace {

// Builds live objects from a checked document in four ordered steps: objects with their
// components, the parent links, the component fields, then the tile grids. An object's index in
// the document is also its index in LiveObjects, and every step relies on that to find parents,
// components and template sources. Fields wait until all objects exist because they may refer to
// any of them, and grids come last so that pieces copied from objects of this document start from
// fields already read.
std::string defaultName(const PreparedDocument& doc, const PreparedObject& object, std::size_t index) {
    if (object.name) return *object.name;
    if (!object.id.empty()) return object.id;
    if (index == 0 && doc.kind == DocumentKind::Template) return doc.name;
    return "GameObject";
}

// Serves both new objects and template copies: an unset optional is skipped, so a new object keeps
// its default and a copy keeps what it got from its template.
void applyCommon(GameObject& go, const PreparedObject& object) {
    if (object.tag) go.setTag(*object.tag);
    if (object.layer) go.setLayer(*object.layer);
    Transform& t = go.transform();
    if (object.position) t.setLocalPosition(*object.position);
    if (object.rotation) t.setLocalRotation(*object.rotation);
    if (object.scale) t.setLocalScale(*object.scale);
}

}  // namespace

LiveObjects SceneBuilder::build(const PreparedDocument& doc, ComponentRegistry& registry,
                                const Prototypes& prototypes, const Made& made) {
    Engine& engine = Engine::current();
    // Declared at function scope, so all four steps and the `made` callback run while the batch is
    // open.
    ObjectBatch batch;
    LiveObjects live;
    live.prototype = prototypes;
    live.objects.reserve(doc.objects.size());
    // Sized up front because the lists are reached by object index. `objects` is only reserved,
    // since step 1 appends exactly one entry per document object in either branch.
    live.components.resize(doc.objects.size());

    // 1. Objects and their components, with no field read yet.
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        const PreparedObject& object = doc.objects[i];
        // `prototypes` may be an empty function, and calling an empty std::function throws, so it
        // is tested first.
        GameObject* proto = object.copyOf && prototypes ? prototypes(object.copyOf->name) : nullptr;
        if (object.copyOf && proto) {
            GameObject& copy = engine.copy(*proto, std::nullopt, std::nullopt, nullptr);
            if (object.name) copy.setName(*object.name);
            applyCommon(copy, object);
            // Set even when the document says nothing, so a copy does not depend on whether its
            // prototype is active.
            copy.setActive(object.active.value_or(true));
            live.objects.push_back(&copy);
            // The order of the copy's own component list is what `slot` counts in for a template
            // copy.
            for (const auto& c : copy.components()) live.components[i].push_back(c.get());
        } else {
            // A missing template still yields an object without components. Skipping it would
            // shift later indices and break the parent links and slots that use them.
            if (object.copyOf)
                Log::write(doc.file + ": " + object.label + ": template " + object.copyOf->name + " is gone");
            // An unnamed object with id "door" is called "door"; the unnamed root of template
            // "Coin", having no id, is called "Coin".
            GameObject& go = GameObject::create(defaultName(doc, object, i));
            applyCommon(go, object);
            go.setActive(object.active.value_or(true));
            live.objects.push_back(&go);
            // For a copy, `components` holds overrides of components the template already
            // supplies, so adding them here would duplicate those.
            if (!object.copyOf) {
                for (const PreparedComponent& c : object.components)
                    live.components[i].push_back(&go.addComponent(c.type->make()));
            }
        }
        // A copy whose template lost a component (re-registered meanwhile) must not be indexed past its end.
        live.components[i].resize(object.slots.size(), nullptr);
        for (const PreparedComponent& c : object.components) {
            Component* component = live.components[i][static_cast<std::size_t>(c.slot)];
            // A null slot is one that the template did not supply; an unset `enabled` leaves the
            // component's state alone.
            if (component && c.enabled) component->setEnabled(*c.enabled);
        }
    }
    // 2. The tree.
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        // Links need a pass of their own because a parent may stand later in the list than its
        // child. -1 means the object has no parent.
        const int parent = doc.objects[i].parent;
        if (parent >= 0)
            live.objects[i]->transform().setParent(
                &live.objects[static_cast<std::size_t>(parent)]->transform(), false);
    }
    // Runs after the tree is linked but before any field is read, so a prototype registered here
    // can already be found by templates that name each other.
    if (made) made(live);

    // 3. Fields, now that every link has somewhere to point.
    DocumentContext context(registry, doc, live);
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        for (const PreparedComponent& c : doc.objects[i].components) {
            Component* component = live.components[i][static_cast<std::size_t>(c.slot)];
            // The fields were checked against `c.type`, and its address() and readers fit only
            // that type. A component now registered under another description is skipped instead
            // of being written through the wrong one.
            if (!component || registry.typeOf(*component) != c.type.get()) continue;
            context.readFields(static_cast<int>(i), c, c.type->address(*component));
        }
    }

    // 4. Tile grids: copies of the legend's templates, then one collider per merged block of solid cells.
    for (const PreparedGrid& grid : doc.grids) {
        Transform& holder = live.objects[static_cast<std::size_t>(grid.object)]->transform();
        for (const TilePiece& piece : grid.pieces) {
            // An index of 0 or more names an object of this document; otherwise the template
            // file's prototype is looked up by name.
            GameObject* source = piece.source.object >= 0
                                     ? live.objects[static_cast<std::size_t>(piece.source.object)]
                                 : prototypes ? prototypes(piece.source.name)
                                              : nullptr;
            if (!source) continue;
            GameObject& copy = engine.copy(*source, std::nullopt, std::nullopt, &holder);
            copy.transform().setLocalPosition(piece.position);
            copy.transform().setLocalRotation(piece.rotation);
        }
        for (const GridRegion& region : grid.regions) {
            GameObject* source = region.source.object >= 0
                                     ? live.objects[static_cast<std::size_t>(region.source.object)]
                                 : prototypes ? prototypes(region.source.name)
                                              : nullptr;
            if (!source || !region.colliderType || region.rectangles.empty()) continue;
            GameObject& copy = engine.copy(*source, std::nullopt, std::nullopt, &holder);
            copy.transform().setLocalPosition(region.centre);
            const auto slot = static_cast<std::size_t>(region.colliderSlot);
            // The slot was worked out when the document was prepared, so it is checked against the
            // components the copy really has. The copy stays in place even when its colliders are
            // skipped.
            if (slot >= copy.components().size()) continue;
            // Holds the component's own address, not a reference to the list entry, because
            // addComponent below can grow the list.
            Component* first = copy.components()[slot].get();
            const ComponentType& type = *region.colliderType;
            const FieldInfo* size = type.field("size");
            const FieldInfo* offset = type.field("offset");
            context.at(grid.object, "region");
            for (std::size_t i = 0; i < region.rectangles.size(); ++i) {
                // The template's collider covers the first rectangle; the others get one like it.
                Component* collider = first;
                if (i > 0) {
                    // Three rectangles give one copy with three colliders: the template's own and
                    // two added here. The added ones also take over the first rectangle's size and
                    // offset, which the reads below then replace.
                    collider = &copy.addComponent(type.make());
                    const CopyMap same;
                    for (const FieldInfo& f : type.fields)
                        f.copy(type.address(*first), type.address(*collider), same);
                }
                const SolidBlock& rect = region.rectangles[i];
                // Two numbers in braces make a JSON array, so the size goes through the same
                // reader as an authored [x, y]. SceneValue is given a pointer, so the array must
                // live until the read is done.
                const nlohmann::json extent = {rect.size.x, rect.size.y};
                const nlohmann::json shift = {rect.centre.x, rect.centre.y};
                size->read(SceneValue(&extent), type.address(*collider), context);
                offset->read(SceneValue(&shift), type.address(*collider), context);
            }
        }
        // This moves on to the next grid, so anything that must happen for grids without solid
        // blocks belongs above it.
        if (!grid.colliderType || grid.blocks.empty()) continue;
        const FieldInfo* size = grid.colliderType->field("size");
        // Wraps the grid's extra collider fields as a component, so that readFields can apply them
        // like authored ones.
        PreparedComponent fields;
        fields.type = grid.colliderType;
        fields.node = grid.colliderFields;
        for (const SolidBlock& block : grid.blocks) {
            GameObject& solid = GameObject::create("Solid");
            solid.setLayer(grid.solidLayer);
            solid.setTag(grid.solidTag);
            solid.transform().setParent(&holder, false);
            solid.transform().setLocalPosition(block.centre);
            Component& collider = solid.addComponent(grid.colliderType->make());
            void* owner = grid.colliderType->address(collider);
            // The shared fields go in first and the block's size after them, so a "size" among the
            // grid's collider fields cannot replace the size of the block.
            if (fields.node) context.readFields(grid.object, fields, owner);
            const nlohmann::json extent = {block.size.x, block.size.y};
            context.at(grid.object, "collider");
            if (size) size->read(SceneValue(&extent), owner, context);
        }
    }
    // Holds the document's own objects only; grid pieces, region copies and solids are reached
    // through their holder's transform.
    return live;
}

}  // namespace tenacts
