#include "e2e/Pixels.h"
#include "support/Display.h"
#include "support/HostTest.h"

#include <glm/vec2.hpp>
#include <tinyxml2.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

using testing::Contains;
using testing::Not;

namespace
{
/// What the level's file holds of an entity.
struct SSavedEntity
{
    std::string archetype;
    std::string position;
    bool mirrored = false;

    bool operator==(const SSavedEntity&) const = default;
};

void PrintTo(const SSavedEntity& entity, std::ostream* stream)
{
    *stream << entity.archetype << " at " << entity.position << (entity.mirrored ? ", mirrored" : "");
}

/// The editor of the sample, in a window of the sample's size, used as a level designer would. Points are in the
/// user interface's units, which are the window's pixels until it is resized.
class EditorTest : public CHostTest
{
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    /// Of the sample's level, which the editor places objects on.
    static constexpr glm::vec2 kXIso{32.0f, -32.0f};
    static constexpr glm::vec2 kYIso{16.0f, 16.0f};

    /// In the document: the toolbar's buttons, and the rows of the two lists.
    static constexpr glm::ivec2 kArchetypesButton{316, 24};
    static constexpr glm::ivec2 kHistoryButton{499, 24};
    static constexpr glm::ivec2 kSaveButton{1211, 22};
    static constexpr glm::ivec2 kMirroredBox{33, 110};
    static constexpr glm::ivec2 kFirstArchetype{160, 218};
    static constexpr int kArchetypeHeight = 129;
    static constexpr glm::ivec2 kFirstOperation{1130, 135};
    static constexpr int kOperationHeight = 33;
    static constexpr glm::ivec2 kHistoryListCorner{1000, 117};
    static constexpr glm::ivec2 kHistoryListSize{268, 540};

    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(LaunchAndWait("tarvel_editor"));
        m_scale = glm::vec2(1.0f);
    }

    /// Where the camera, at `camera`, shows a point of the level's ground.
    static glm::ivec2 PointOf(float x, float y, glm::vec2 camera = glm::vec2(0.0f))
    {
        const glm::vec2 iso(kXIso.x * x + kXIso.y * y, kYIso.x * x + kYIso.y * y);
        return glm::ivec2(iso - camera + glm::vec2(kWidth, kHeight) * 0.5f);
    }

    glm::ivec2 ToWindow(glm::ivec2 point) const { return glm::ivec2(glm::vec2(point) * m_scale); }

    void MoveTo(glm::ivec2 point) const
    {
        const glm::ivec2 pixel = ToWindow(point);
        MoveMouse(pixel.x, pixel.y);
    }

    void Click(glm::ivec2 point) const
    {
        MoveTo(point);
        Input({"click", "1"});
    }

    void Drag(glm::ivec2 from, glm::ivec2 to, const char* button = "1") const
    {
        MoveTo(from);
        Input({"mousedown", button});
        MoveTo(to);
        Input({"mouseup", button});
    }

    /// Picks the archetype of that row of the browser, which must be open.
    void Pick(int row) const { Click(kFirstArchetype + glm::ivec2(0, kArchetypeHeight * row)); }

    /// Clicks the row of the history's list, newest first, which must be open.
    void ClickOperation(int row) const { Click(kFirstOperation + glm::ivec2(0, kOperationHeight * row)); }

    /// Does what should change the history's list, which must be open, and waits until it has.
    void Recorded(const std::function<void()>& action)
    {
        const glm::ivec2 corner = ToWindow(kHistoryListCorner);
        const glm::ivec2 size = ToWindow(kHistoryListSize);
        const auto crop = [&](const sf::Image& image) {
            const sf::Image part = Crop(image, sf::IntRect(corner.x, corner.y, size.x, size.y));
            return std::vector<sf::Uint8>(part.getPixelsPtr(), part.getPixelsPtr() + std::size_t{4} * size.x * size.y);
        };
        // Earlier input may not have shown yet; a few frames without change say that it has.
        constexpr int kSettledShots = 4;
        std::vector<sf::Uint8> before;
        int unchanged = 0;
        EXPECT_TRUE(WaitUntil([&] {
            std::vector<sf::Uint8> now = crop(Screenshot());
            unchanged = now == before ? unchanged + 1 : 0;
            before = std::move(now);
            return unchanged == kSettledShots;
        }));
        action();
        EXPECT_TRUE(WaitUntil([&] { return crop(Screenshot()) != before; })) << "the history shows no change";
    }

    /// Clicks "Save level" and waits until the level's file has been written.
    void Save()
    {
        const auto written = [this] { return std::filesystem::last_write_time(m_sandbox.GetPath(kMainLayer)); };
        const auto before = written();
        Click(kSaveButton);
        EXPECT_TRUE(WaitUntil([&] { return written() != before; }));
    }

    void Close() const { CloseWindow(m_window); }

    /// Waits for the message box of that title; 0 when it doesn't come.
    static unsigned long WaitForBox(const std::string& title)
    {
        unsigned long box = 0;
        EXPECT_TRUE(WaitUntil([&] { return (box = FindTitled(title)) != 0; })) << "no box " << title;
        return box;
    }

    /// Waits for the message box of that title and clicks one of its buttons, which lie in a row at its bottom: -1
    /// is the left one of three, 0 the middle one or the only one, 1 the right one. Returns once the box has gone.
    void Answer(const std::string& title, int button) const
    {
        const unsigned long box = WaitForBox(title);
        constexpr int kButtonSpacing = 90;
        constexpr int kButtonAboveBottom = 47;
        // The window manager places the box after it has appeared.
        std::map<std::string, int> geometry;
        ASSERT_TRUE(WaitUntil([&] {
            std::map<std::string, int> now = GetGeometry(box);
            const bool settled = now == geometry;
            geometry = std::move(now);
            return settled;
        }));
        // The box takes no input that is aimed at it, only where the pointer is.
        const int x = geometry["X"] + geometry["WIDTH"] / 2 + button * kButtonSpacing;
        const int y = geometry["Y"] + geometry["HEIGHT"] - kButtonAboveBottom;
        Input({"mousemove", std::to_string(x), std::to_string(y)});
        Input({"click", "1"});
        // The next box may take the same window.
        EXPECT_TRUE(WaitUntil([&] { return FindTitled(title) != box; })) << "the box stays\n" << m_host->GetOutput();
    }

    /// X, Y, WIDTH and HEIGHT of the window on the screen.
    static std::map<std::string, int> GetGeometry(unsigned long window)
    {
        std::istringstream lines(RunCommand({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)}));
        std::map<std::string, int> geometry;
        for (std::string line; std::getline(lines, line);)
        {
            if (const std::size_t equals = line.find('='); equals != std::string::npos)
            {
                geometry[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
            }
        }
        return geometry;
    }

    /// The window whose whole title that is; 0 when there is none.
    static unsigned long FindTitled(const std::string& title)
    {
        std::istringstream lines(RunCommand({"wmctrl", "-l"}));
        for (std::string id, desktop, host, name; std::getline(lines >> id >> desktop >> host >> std::ws, name);)
        {
            if (name == title)
            {
                return std::strtoul(id.c_str(), nullptr, 0);
            }
        }
        return 0;
    }

    static bool IsListed(unsigned long window)
    {
        std::istringstream lines(RunCommand({"wmctrl", "-l"}));
        for (std::string line; std::getline(lines, line);)
        {
            if (std::strtoul(line.c_str(), nullptr, 0) == window)
            {
                return true;
            }
        }
        return false;
    }

    /// The layer as saved, in file order.
    std::vector<SSavedEntity> SavedEntities(const char* layer = kMainLayer) const
    {
        std::vector<SSavedEntity> entities;
        ForEachSavedSprite(layer, [&](const tinyxml2::XMLElement& entity, const tinyxml2::XMLElement* sprite) {
            entities.push_back({entity.Attribute("m_archetypeName", nullptr) ? entity.Attribute("m_archetypeName") : "",
                                entity.Attribute("mPos") ? entity.Attribute("mPos") : "",
                                sprite && sprite->BoolAttribute("mMirrored")});
        });
        return entities;
    }

    /// The ids of the layer's entities as saved, in order, each as often as it is saved.
    std::vector<std::string> SavedIds(const char* layer) const
    {
        std::vector<std::string> ids;
        ForEachSavedSprite(layer, [&](const tinyxml2::XMLElement& entity, const tinyxml2::XMLElement*) {
            ids.emplace_back(entity.Attribute("m_entityId") ? entity.Attribute("m_entityId") : "");
        });
        std::ranges::sort(ids);
        return ids;
    }

    /// The resource sets that the layer's sprites name themselves, as saved, in file order.
    std::vector<std::string> SavedResourceSets(const char* layer) const
    {
        std::vector<std::string> names;
        ForEachSavedSprite(layer, [&](const tinyxml2::XMLElement&, const tinyxml2::XMLElement* sprite) {
            if (const char* name = sprite ? sprite->Attribute("mResourceSet") : nullptr)
            {
                names.emplace_back(name);
            }
        });
        return names;
    }

    /// Calls the function with each entity of the saved layer and its sprite, which may be null.
    void ForEachSavedSprite(const char* layer,
                            const std::function<void(const tinyxml2::XMLElement& entity,
                                                     const tinyxml2::XMLElement* sprite)>& function) const
    {
        tinyxml2::XMLDocument xml;
        if (xml.LoadFile(m_sandbox.GetPath(layer).c_str()) != tinyxml2::XML_SUCCESS)
        {
            ADD_FAILURE() << layer << " can't be read";
            return;
        }
        for (const tinyxml2::XMLElement* entity = tinyxml2::XMLConstHandle(xml)
                                                      .FirstChildElement("CLayer")
                                                      .FirstChildElement("mEntities")
                                                      .FirstChildElement("CEntity")
                                                      .ToElement();
             entity; entity = entity->NextSiblingElement("CEntity"))
        {
            function(*entity, tinyxml2::XMLConstHandle(entity)
                                  .FirstChildElement("m_components")
                                  .FirstChildElement("CGfxAndSoundComponent")
                                  .ToElement());
        }
    }

    /// Makes the archetype the browser's first.
    void ListFirst(const std::string& archetype) const
    {
        constexpr const char* kDatabase = "databases/Archetype.xml";
        std::string xml = m_sandbox.Read(kDatabase);
        const std::size_t start = xml.find("<CArchetype m_archetypeName=\"" + archetype + "\"");
        const std::size_t end = xml.find("</CArchetype>", start) + std::string_view("</CArchetype>").size();
        ASSERT_NE(start, std::string::npos);
        const std::string item = xml.substr(start, end - start);
        xml.erase(start, end - start);
        xml.insert(xml.find("<CArchetype "), item);
        m_sandbox.Write(kDatabase, xml);
    }

    static constexpr const char* kMainLayer = "world/level0/main_LD.xml";
    static constexpr const char* kFloorLayer = "world/level0/floor.xml";
    static constexpr const char* kBackdropLayer = "world/level0/backdrop.xml";

    glm::vec2 m_scale{1.0f};
};
} // namespace

TEST_F(EditorTest, EditsALevelThroughItsHistoryAndFindsItAgainAfterARestart)
{
    const auto countCrates = [&] { return std::ranges::count(SavedEntities(), "Crate", &SSavedEntity::archetype); };
    const auto crates = countCrates();
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(kHistoryButton);
    Click(kArchetypesButton);
    Pick(0);
    Recorded([&] { Click(PointOf(2, 2)); });
    Click(kMirroredBox);
    Recorded([&] { Click(PointOf(-1, 3)); });
    Input({"key", "Escape"});
    Click(kArchetypesButton);

    // The three crates at (4, 2), (5, 2) and (4, 3), copied and dropped with their middle at (1, -4).
    Recorded([&] { Drag(PointOf(4, 2) - glm::ivec2(48, 12), PointOf(5, 2) + glm::ivec2(24, 16)); });
    // Held past the keyboard's repeat delay, Control+C still duplicates them once.
    Input({"keydown", "ctrl"});
    Recorded([&] { Input({"keydown", "c", "sleep", "1", "keyup", "c"}); });
    Input({"keyup", "ctrl"});
    MoveTo(PointOf(1, -4) + glm::ivec2(5, 5));
    Click(PointOf(1, -4));

    // The sign at (1, -2) is deleted; going back to the duplication and forward again deletes it as before.
    Recorded([&] { Drag(PointOf(1, -2) - glm::ivec2(16, 12), PointOf(1, -2) + glm::ivec2(16, 12)); });
    Recorded([&] { Input({"key", "Delete"}); });
    Recorded([&] { ClickOperation(2); });
    Recorded([&] { ClickOperation(0); });

    // A rectangle over the arena's middle takes the floor there, and none of the sky, the clouds or the island.
    const std::vector<SSavedEntity> backdrop = SavedEntities(kBackdropLayer);
    Recorded([&] { Drag(PointOf(0, 0) - glm::ivec2(80, 48), PointOf(0, 0) + glm::ivec2(80, 48)); });
    Recorded([&] { Input({"key", "Delete"}); });
    Save();
    Close();
    EXPECT_EQ(WaitForExit(), 0) << "saved, so nothing to ask";
    EXPECT_EQ(SavedEntities(kBackdropLayer), backdrop);
    EXPECT_THAT(SavedResourceSets(kFloorLayer), Contains("Island"));
    EXPECT_THAT(SavedResourceSets(kFloorLayer), Not(Contains("Emblem"))) << "what lies in the arena's middle is taken";

    const std::vector<SSavedEntity> saved = SavedEntities();
    for (const SSavedEntity& entity :
         {SSavedEntity{"Crate", "2,2,0", false}, SSavedEntity{"Crate", "-1,3,0", true}, SSavedEntity{"Crate", "1,-4,0"},
          SSavedEntity{"Crate", "2,-4,0"}, SSavedEntity{"Crate", "1,-3,0"}, SSavedEntity{"Crate", "4,2,0"},
          SSavedEntity{"Sign", "-2,1,0", true}})
    {
        EXPECT_THAT(saved, Contains(entity));
    }
    EXPECT_THAT(saved, Not(Contains(SSavedEntity{"Sign", "1,-2,0"})));
    EXPECT_EQ(countCrates(), crates + 2 + 3) << "two placed and three duplicated";

    const std::string level = m_sandbox.Read(kMainLayer);
    ASSERT_NO_FATAL_FAILURE(Start());
    Save();
    EXPECT_EQ(m_sandbox.Read(kMainLayer), level);
    Close();
    EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(EditorTest, JumpingAboutTheHistoryOverOverlappingDeletionsLeavesTheLevelAsLoaded)
{
    const std::vector<std::string> floor = SavedIds(kFloorLayer);
    const std::vector<std::string> things = SavedIds(kMainLayer);
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(kHistoryButton);
    // Held past the keyboard's repeat delay, as a user holds it.
    const auto holdDelete = [this] { Input({"keydown", "Delete", "sleep", "1", "keyup", "Delete"}); };
    Recorded([&] { Drag(PointOf(0, 0) - glm::ivec2(40, 24), PointOf(0, 0) + glm::ivec2(40, 24)); });
    Recorded(holdDelete);
    Recorded([&] { Drag(PointOf(1, 0) - glm::ivec2(80, 48), PointOf(1, 0) + glm::ivec2(80, 48)); });
    Recorded(holdDelete);

    // Each click a jump of four rows: back to "History start", to the top row, and back again.
    constexpr int kHistoryStart = 4;
    Recorded([&] { ClickOperation(kHistoryStart); });
    Recorded([&] { ClickOperation(0); });
    Recorded([&] { ClickOperation(kHistoryStart); });
    Save();
    Close();
    EXPECT_EQ(WaitForExit(), 0) << "saved, so nothing to ask, and nothing reported\n" << m_host->GetOutput();
    EXPECT_EQ(SavedIds(kFloorLayer), floor);
    EXPECT_EQ(SavedIds(kMainLayer), things);
}

TEST_F(EditorTest, ClosingWithUnsavedChangesAsksAndDoesAsAnswered)
{
    constexpr int kYes = -1;
    constexpr int kNo = 0;
    constexpr int kCancel = 1;
    constexpr int kOk = 0;
    const std::string original = m_sandbox.Read(kMainLayer);
    const auto placeCrate = [this](float x, float y) {
        Click(kHistoryButton);
        Click(kArchetypesButton);
        Pick(0);
        Recorded([&] { Click(PointOf(x, y)); });
    };

    ASSERT_NO_FATAL_FAILURE(Start());
    placeCrate(2, 2);
    Close();
    Answer("Tarvel", kCancel);
    EXPECT_TRUE(IsListed(m_window));
    EXPECT_TRUE(m_host->IsRunning());
    Close();
    Answer("Tarvel", kNo);
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_EQ(m_sandbox.Read(kMainLayer), original);

    ASSERT_NO_FATAL_FAILURE(Start());
    placeCrate(2, 2);
    Close();
    Answer("Tarvel", kYes);
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_THAT(SavedEntities(), Contains(SSavedEntity{"Crate", "2,2,0"}));

    // A folder where the file should go can't be replaced by it.
    ASSERT_NO_FATAL_FAILURE(Start());
    placeCrate(-1, 3);
    std::filesystem::remove(m_sandbox.GetPath(kMainLayer));
    std::filesystem::create_directory(m_sandbox.GetPath(kMainLayer));
    // Each answer is heard, however soon it follows the last.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        Close();
        Answer("Tarvel", kYes);
        Answer("Assert failed", kOk);
    }
    Close();
    // Still open, and still with unsaved changes.
    Answer("Tarvel", kNo);
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(m_sandbox.GetPath(kMainLayer)));
}

TEST_F(EditorTest, PicksAndPlacesUnderTheMouseAfterAResizeAndAPan)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Input({"windowsize", std::to_string(m_window), "960", "540"});
    ASSERT_TRUE(WaitUntil([this] { return Screenshot().getSize() == sf::Vector2u(960, 540); }));
    m_scale = glm::vec2(0.75f);

    const glm::vec2 camera(100.0f, 60.0f);
    Drag(PointOf(0, 0), PointOf(0, 0) - glm::ivec2(camera), "2");
    Click(kHistoryButton);
    Click(kArchetypesButton);
    Pick(0);
    Recorded([&] { Click(PointOf(2, 2, camera)); });
    Input({"key", "Escape"});
    Recorded([&] { Drag(PointOf(1, -2, camera) - glm::ivec2(16, 12), PointOf(1, -2, camera) + glm::ivec2(16, 12)); });
    Recorded([&] { Input({"key", "Delete"}); });
    Save();
    Close();
    EXPECT_EQ(WaitForExit(), 0);

    const std::vector<SSavedEntity> saved = SavedEntities();
    EXPECT_THAT(saved, Contains(SSavedEntity{"Crate", "2,2,0"}));
    EXPECT_THAT(saved, Not(Contains(SSavedEntity{"Sign", "1,-2,0"})));
    EXPECT_THAT(saved, Contains(SSavedEntity{"Sign", "-2,1,0", true}));
}

TEST_F(EditorTest, AGuyPlacedFromTheBrowserReportsOnceAndTheEditorStaysInHand)
{
    constexpr int kOk = 0;
    constexpr int kNo = 0;
    ListFirst("Guy");
    ASSERT_NO_FATAL_FAILURE(Start());
    const sf::Image empty = Screenshot();
    Click(kArchetypesButton);
    Pick(0);
    Click(PointOf(2, 2));
    Answer("Assert failed", kOk);
    Input({"key", "Escape"});
    Click(kArchetypesButton);

    // Held for more than a fixed step, the join key joins one player, on the middle of the screen; meanwhile the
    // placed one has run many steps without its terminal.
    const sf::IntRect middle(kWidth / 2 - 24, kHeight / 2 - 50, 48, 55);
    Input({"keydown", "Return"});
    Input({"sleep", "0.3"});
    Input({"keyup", "Return"});
    EXPECT_TRUE(WaitUntil([&] { return GetChange(Crop(empty, middle), Crop(Screenshot(), middle)) > 0.2; }));
    EXPECT_EQ(FindTitled("Assert failed"), 0U);

    Close();
    Answer("Tarvel", kNo);
    EXPECT_EQ(WaitForExit(), 0);
    const std::string output = m_host->GetOutput();
    std::size_t reports = 0;
    for (std::size_t at = output.find("no terminal set"); at != std::string::npos;
         at = output.find("no terminal set", at + 1))
    {
        ++reports;
    }
    EXPECT_EQ(reports, 1U) << output;
}
