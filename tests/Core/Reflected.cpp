/*
 * Registers the attributes of the reflected test classes and defines their load hooks and the two
 * XML helpers. The hooks append short marks to m_log, "C" for a created element, "P" for a
 * priority and "F" for the end, so that a test can read the order of the calls from one string.
 */
#include "Reflected.h"

#include <Tarvel/Archive.h>

#include <limits>
#include <sstream>

TARVEL_REGISTER(CPart)
{
    TARVEL_ATTRIBUTE(m_name);
    TARVEL_ATTRIBUTE(m_size);
}

TARVEL_REGISTER(CPartVariant)
{
    TARVEL_ATTRIBUTE(m_weight);
}

// It adds no attributes, so a visit shows just those registered for CPartVariant.
TARVEL_REGISTER(CPartVariantVariant) {}

TARVEL_REGISTER(SSampleData)
{
    TARVEL_ATTRIBUTE(m_secret);
}

TARVEL_REGISTER(CSample)
{
    TARVEL_ATTRIBUTE(m_int);
    TARVEL_ATTRIBUTE(m_uint64);
    TARVEL_ATTRIBUTE(m_bool);
    TARVEL_ATTRIBUTE(m_float);
    TARVEL_ATTRIBUTE(m_double);
    TARVEL_ATTRIBUTE(m_string);
    TARVEL_ATTRIBUTE(m_vec2);
    TARVEL_ATTRIBUTE(m_vec3);
    TARVEL_ATTRIBUTE(m_part);
    TARVEL_ATTRIBUTE(m_parts);
    TARVEL_ATTRIBUTE(m_byType);
    TARVEL_ATTRIBUTE_AS("CPart", m_labels);
    TARVEL_ATTRIBUTE(m_text);
}

TARVEL_REGISTER(CRanked)
{
    // The higher priority comes first, so m_first is handled before the other two.
    TARVEL_ATTRIBUTE(m_first, 200);
    TARVEL_ATTRIBUTE(m_second);
    TARVEL_ATTRIBUTE(m_third);
}

namespace
{
std::string NamePriority(std::uint64_t priority)
{
    // The largest value is logged as "all" and not as its 20 digits.
    return priority == std::numeric_limits<std::uint64_t>::max() ? "all" : std::to_string(priority);
}
} // namespace

bool CSample::OnLoadFinalized()
{
    m_log += "F ";
    // Compares before it counts down, so it refuses m_refusals times. With 1, the first call sees
    // 1 and returns false, the second sees 0 and returns true.
    return m_refusals-- <= 0;
}

void CSample::OnLoadedAttributesWithPriority(std::uint64_t priority)
{
    m_log.append("P").append(NamePriority(priority)).append(" ");
}

void CSample::OnContainerMemberElementCreated(const char* attributeName, IDynamicObject* element)
{
    m_log.append("C:").append(attributeName).append(":").append(element->GetTypeName()).append(" ");
    // An element for which the cast gives null is logged and gets no default.
    if (auto* part = ExactCast<CPart>(element))
    {
        part->m_default = m_partDefault;
    }
}

bool CRanked::OnLoadFinalized()
{
    m_log.append("F(").append(ReadSoFar()).append(")");
    return true;
}

void CRanked::OnLoadedAttributesWithPriority(std::uint64_t priority)
{
    m_log.append("P").append(NamePriority(priority)).append("(").append(ReadSoFar()).append(") ");
}

std::string CRanked::ReadSoFar() const
{
    // Puts the values side by side without a separator: with 1, 2 and 3 in the text, "100" means
    // that only m_first has been read, and "123" that all three have.
    return std::to_string(m_first) + std::to_string(m_second) + std::to_string(m_third);
}

std::string WriteXml(IDynamicObject& object)
{
    COutputArchive archive;
    // The object goes out under its type name, which ReadXml asks for too, so the text of one can
    // be given to the other.
    archive.WriteObject(&object, object.GetTypeName());
    std::ostringstream stream;
    archive.SaveToStream(stream);
    return stream.str();
}

void ReadXml(IDynamicObject& object, const std::string& xml)
{
    std::istringstream stream(xml);
    CInputArchive(stream).LoadObject(&object, object.GetTypeName());
}
