/*
 * Feeds a list control with the archetypes of a database and remembers which one is selected.
 * OnInit hands the list its callbacks; the list gets its contents through GetNumRows and GetRow,
 * and a selection arrives as a name to look up. The pick is a bare pointer, valid only as long as
 * the database's item is.
 */
#include "Editor/ArchetypeDialog.h"

#include <Tarvel/Archetype.h>
#include <Tarvel/Components/GfxAndSoundComponent.h>
#include <Tarvel/Database.h>

using namespace Rocket::Core;

CArchetypeDialog::CArchetypeDialog()
    : CRocketWindow("archbrowser"),
      m_database(CDatabaseCollection::GetInstance()->GetDatabase(CArchetype::kDatabaseName)),
      m_list("archetype_list", "archetype_list", "archetype_name")
{
}

void CArchetypeDialog::OnInit()
{
    m_list.Init(GetDocument());
    m_list.SetGetRowHandler([this](StringList& row, const String& table, int rowIndex, const StringList& columns) {
        GetRow(row, table, rowIndex, columns);
    });
    m_list.SetNumRowsHandler([this](const String& /*table*/) { return GetNumRows(); });
    m_list.SetSelectionChangedHandler([this](const geString& value) {
        m_pick = !value.empty() && m_database ? m_database->FindItem<CArchetype>(value) : nullptr;
    });
    // The box toggles itself after its listeners.
    AddEventHandler("mirrored", "click",
                    [this](const Event& event) { m_mirrored = !event.GetTargetElement()->HasAttribute("checked"); });
}

void CArchetypeDialog::GetRow(StringList& row, const String& table, int rowIndex, const StringList& columns) const
{
    if (table != "default")
    {
        return;
    }
    // A negative index is refused before the cast, which would turn -1 into a huge position.
    CArchetype* archetype =
        m_database && rowIndex >= 0 ? m_database->GetItem<CArchetype>(static_cast<std::size_t>(rowIndex)) : nullptr;
    for (const String& column : columns)
    {
        // Each column gets a cell even without an archetype, so that the cells stay in line with
        // the columns.
        String& cell = row.emplace_back();
        if (!archetype)
        {
            continue;
        }
        // The name goes into markup, as text and inside an attribute, so it must be escaped.
        const String name = CRocketListControl::Escape(archetype->GetName());
        if (column == "Name")
        {
            cell = "<div style=\"display: block; height: 128px;\" >" + name + "</div>";
        }
        else if (column == "Icon" && archetype->GetEntity().GetComponent<CGfxAndSoundComponent>())
        {
            // The preview's decorator reads archetype_name from its element to know what to draw.
            cell = "<div id=\"archetype_preview\" archetype_name=\"" + name + "\" />";
        }
    }
}

int CArchetypeDialog::GetNumRows() const
{
    return m_database ? static_cast<int>(m_database->GetItemCount()) : 0;
}
