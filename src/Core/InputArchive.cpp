/*
 * Parses an XML file or stream and fills objects from its root element. The constructors do all
 * the reading, and the load methods then work on the parsed document. Through IsEmpty they treat a
 * missing, broken or empty source alike. LoadRootObject lets the root's name choose the class,
 * while LoadObject fills an object that the caller already has.
 */
#include <Tarvel/Archive.h>

#include <Tarvel/Platform.h>

#include "Core/XMLInputVisitor.h"
#include "Platform/System.h"

#include <XmlFault.h>

#include <cstring>
#include <istream>

namespace
{
/// Far above any level or database, below what would exhaust memory as a parsed document.
constexpr std::size_t kMaxFileSize = std::size_t{256} << 20;
} // namespace

CInputArchive::CInputArchive(const geString& path)
    : m_document(std::make_unique<tinyxml2::XMLDocument>()), m_nativePath(ToNativePath(path))
{
    std::string text;
    const std::error_code error = Platform::ReadRegularFile(m_nativePath, kMaxFileSize, text);
    // A missing file is no fault: nothing is reported, m_broken isn't set here, and the archive is
    // simply empty.
    if (error == std::errc::no_such_file_or_directory)
    {
        return;
    }
    if (error)
    {
        m_broken = true;
        TARVEL_FAIL("Could not read %s: %s", m_nativePath.c_str(), error.message().c_str());
    }
    else if (m_document->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
    {
        m_broken = true;
        TARVEL_FAIL("Could not read %s: %s", m_nativePath.c_str(), XmlFault::Describe(*m_document, text).c_str());
    }
}

CInputArchive::CInputArchive(std::istream& stream) : m_document(std::make_unique<tinyxml2::XMLDocument>())
{
    std::string text;
    for (std::string line; std::getline(stream, line);)
    {
        // getline drops the line break, so it is put back to keep the text of neighbouring lines
        // apart.
        text.append(line).push_back('\n');
    }
    // An error isn't reported here, but the document keeps it, and IsEmpty then returns true.
    m_document->Parse(text.data(), text.size());
}

CInputArchive::~CInputArchive() = default;

bool CInputArchive::IsEmpty() const
{
    // After an error the document may still hold the elements before it.
    return m_document->Error() || !m_document->RootElement();
}

void CInputArchive::LoadRootObject(std::unique_ptr<IDynamicObject>& object)
{
    // Null when the archive is empty or no usable factory has the root's name. Whatever the
    // caller's pointer owned before is destroyed.
    object = IsEmpty() ? nullptr : IDynamicObject::Create(m_document->RootElement()->Name());
    if (object)
    {
        LoadObject(object.get(), object->GetTypeName());
    }
}

void CInputArchive::LoadObject(IDynamicObject* object, const char* /*name*/)
{
    // With an empty archive the object is left as it was.
    if (!IsEmpty())
    {
        CAttributeXMLInputVisitor(*m_document->RootElement()).ReadRoot(*object);
    }
}

bool CInputArchive::CheckRootName(const char* className) const
{
    if (IsEmpty())
    {
        return false;
    }
    const char* name = m_document->RootElement()->Name();
    return TARVEL_CHECK(std::strcmp(name, className) == 0, "Could not read %s: its root element is %s, not %s",
                        m_nativePath.c_str(), name, className);
}
