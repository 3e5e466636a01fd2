#pragma once

#include <Tarvel/UI/RocketListControl.h>

class CArchetype;
class CDatabase;

/// The palette "archbrowser": a grid "archetype_list" of every archetype with its name and an animated preview, and
/// a check box "mirrored". The row clicked last is the pick, which the editor places.
class CArchetypeDialog : public CRocketWindow
{
public:
    /// Without the database "Archetype" the list is empty.
    CArchetypeDialog();

    /// Null when nothing is picked.
    CArchetype* GetSelectedArchetype() const { return m_pick; }
    bool IsMirrored() const { return m_mirrored; }

    /// Clearing its selection drops the pick.
    CRocketListControl& GetList() { return m_list; }

private:
    void OnInit() override;

    void GetRow(Rocket::Core::StringList& row, const Rocket::Core::String& table, int rowIndex,
                const Rocket::Core::StringList& columns) const;
    int GetNumRows() const;

    CDatabase* m_database;
    CArchetype* m_pick = nullptr;
    bool m_mirrored = false;
    CRocketListControl m_list;
};
