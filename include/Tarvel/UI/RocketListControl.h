#pragma once

#include <Tarvel/UI/RocketWindow.h>

#include <Rocket/Controls/DataSource.h>

/// A window whose data grid it feeds through handlers, and in which it keeps one row selected: the one last clicked,
/// or the one chosen by SelectRow. A row's value is the attribute named at construction; a click reads it from the
/// first element of the row's first cell.
class TARVEL_API CRocketListControl : public CRocketWindow, public Rocket::Controls::DataSource
{
public:
    using GetRowHandler = std::function<void(Rocket::Core::StringList& row, const Rocket::Core::String& table,
                                             int rowIndex, const Rocket::Core::StringList& columns)>;
    using NumRowsHandler = std::function<int(const Rocket::Core::String& table)>;
    /// Gets the empty value when the selection is cleared.
    using SelectionHandler = std::function<void(const geString& value)>;

    /// Feeds the grids whose source is the data-source name.
    CRocketListControl(const char* windowId, const char* dataSourceName, const char* valueAttribute);
    ~CRocketListControl() override;

    /// The text as markup that shows it, or as an attribute value in either kind of quotes, as it is.
    static Rocket::Core::String Escape(std::string_view text);

    void SetGetRowHandler(GetRowHandler handler) { m_getRow = std::move(handler); }
    void SetNumRowsHandler(NumRowsHandler handler) { m_numRows = std::move(handler); }
    void SetSelectionChangedHandler(SelectionHandler handler) { m_selectionChanged = std::move(handler); }

    /// Also selects the first row, if the grid has one yet, without telling its value.
    void Init(Rocket::Core::ElementDocument* document) override;

    /// Without its handler, each reports and the grid gets nothing.
    void GetRow(Rocket::Core::StringList& row, const Rocket::Core::String& table, int rowIndex,
                const Rocket::Core::StringList& columns) override;
    int GetNumRows(const Rocket::Core::String& table) override;

    /// The owner tells the grids of the rows that it has added or removed.
    using DataSource::NotifyRowAdd;
    using DataSource::NotifyRowRemove;

    /// Tells the handler when a row was selected.
    void ClearSelection();

    /// Clears the selection and selects that row of the grid, if it has one. With `notify`, tells the handler the
    /// value that the row element itself carries, if it does.
    void SelectRow(std::uint64_t index, bool notify);

    /// The value last told; empty once the grid has removed the selected row.
    const Rocket::Core::String& GetSelectedValue() const;

private:
    void OnClick(const Rocket::Core::Event& event);
    void Select(Rocket::Core::Element& row);
    void Notify(const Rocket::Core::String& value);

    Rocket::Core::String m_valueAttribute;
    Rocket::Core::String m_selectedValue;
    GetRowHandler m_getRow;
    NumRowsHandler m_numRows;
    SelectionHandler m_selectionChanged;
    /// Holds a reference, since the grid may drop the row while it is selected.
    Rocket::Core::Element* m_selectedRow = nullptr;
};
