// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/SceneLibrary.h"
#include "support/GameFixture.h"

namespace tenacts::testing {

/// A named asset the scene tests refer to by name (stands in for clips and pictures).
class TestClip : public Object {
public:
    explicit TestClip(std::string n) : name(std::move(n)) {}
    std::string name;
};

enum class Mood { Calm, Angry };

/// One row of a table field.
struct SoundRow {
    std::string name;
    float volume = 1.0f;
    Ref<TestClip> clip;
    Ref<GameObject> source;
};

/// Components of a common base, for links typed by the base.
class TestShape : public Component {};
class TestBox : public TestShape {
public:
    /// world units
    Vec2 size{1, 1};
    float friction = 0.4f;
};
class TestCircle : public TestShape {};

/// Records what reached it, for moment-order and binding checks.
class Probe : public Component {
public:
    bool flag = false;
    int count = 0;
    /// units per second
    float speed = 0.0f;
    std::string label;
    Mood mood = Mood::Calm;
    Vec2 offset;
    Vec3 point;
    Color tint = Color::white();
    Quat turn;
    LayerMask mask;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Probe> peer;
    Ref<TestShape> shape;
    TemplateRef spawn;
    Ref<TestClip> clip;
    std::vector<float> weights;
    std::vector<bool> switches;
    std::vector<Ref<GameObject>> waypoints;
    std::vector<std::string> scenes;
    std::vector<SoundRow> sounds;
    SoundRow main;
    AuthoredEvent onHit;

    float power() const { return power_; }
    void setPower(float p) {
        power_ = p;
        ++powerSets;
    }
    int powerSets = 0;

    // Operations, recorded as "<name>(<argument>)".
    void Ping() { calls.push_back("Ping()"); }
    void SetFlag(bool b) { calls.push_back(std::string("SetFlag(") + (b ? "true" : "false") + ")"); }
    void SetCount(int i) { calls.push_back("SetCount(" + std::to_string(i) + ")"); }
    void SetSpeed(float f) { calls.push_back("SetSpeed(" + std::to_string(f) + ")"); }
    void SetLabel(const std::string& s) { calls.push_back("SetLabel(" + s + ")"); }
    void Say(std::string s) { calls.push_back("Say(" + s + ")"); }
    void Go(const std::string& scene) { calls.push_back("Go(" + scene + ")"); }
    std::vector<std::string> calls;

    void onCreate() override {
        peerSeenAtCreate = peer.get() != nullptr;
        ++creates;
    }
    bool peerSeenAtCreate = false;
    int creates = 0;

private:
    float power_ = 0.0f;
};

/// A component with a field that has no sensible default.
class Bouncer : public Component {
public:
    float JumpForce = 0.0f;
    float JumpDelay = 0.2f;
};

/// A second component with an operation of the same name as Probe's, for ambiguity checks.
class Marker : public Component {
public:
    int hits = 0;
    void Ping() { ++hits; }
};

/// The test components; `withCollider` also registers TestBox as "BoxCollider2D" (private registries
/// only: the shared one has the real collider).
void registerSceneTestComponents(ComponentRegistry& r, bool withCollider = true);

/// A fresh registry with the test components, a temporary assets folder and a library reading it.
class SceneFilesFixture : public GameFixture {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = "tenacts-scenes-" + std::string(info->test_suite_name()) + "-" + info->name() +
                           "-" + std::to_string(::getpid());
        for (char& c : leaf) {
            if (c == '/') c = '_';
        }
        root = std::filesystem::temp_directory_path() / leaf;
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
        registerSceneTestComponents(registry);
        for (const char* name : {"boom", "chime"}) clips[name] = std::make_unique<TestClip>(name);
        registry.addAssetKind<TestClip>("clip", [this](const std::string& name) { return clipNamed(name); });
        library = std::make_shared<SceneLibrary>(root, registry);
        engine.setCopier(&registry.copier());
    }
    void TearDown() override {
        GameFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void write(const std::string& relative, const std::string& text) {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    /// Writes scenes/<name>.json.
    void scene(const std::string& name, const std::string& text) { write("scenes/" + name + ".json", text); }
    /// Writes templates/<name>.json.
    void templateFile(const std::string& name, const std::string& text) {
        write("templates/" + name + ".json", text);
    }

    /// Installs the library and loads the scene at once; false when refused.
    bool load(const std::string& name) {
        if (!installed_) {
            installSceneFiles(engine, library);
            installed_ = true;
        }
        return engine.scenes().loadNow(name);
    }

    /// The problems of scene text, as lines.
    std::vector<std::string> problemsOf(const std::string& text) {
        const auto doc = library->readSceneText(text, "s.json");
        std::vector<std::string> lines;
        for (const SceneProblem& p : library->problemsOf(*doc)) lines.push_back(p.text());
        return lines;
    }

    /// The first object of that name, active or not.
    GameObject* any(const std::string& name) const {
        for (const auto& o : engine.objects()) {
            if (o && o->name() == name && !o->isDestroying()) return o.get();
        }
        return nullptr;
    }
    template <class T>
    T& on(const std::string& name) const {
        GameObject* go = any(name);
        EXPECT_NE(go, nullptr) << name;
        T* c = go ? go->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }

    TestClip* clipNamed(const std::string& name) const {
        const auto it = clips.find(name);
        return it == clips.end() ? nullptr : it->second.get();
    }

    /// Writes a file into the assets folder and returns its path.
    std::filesystem::path path(const std::string& relative) const { return root / relative; }

    std::filesystem::path root;
    ComponentRegistry registry;
    std::shared_ptr<SceneLibrary> library;
    std::map<std::string, std::unique_ptr<TestClip>> clips;

private:
    bool installed_ = false;
};

}  // namespace tenacts::testing
