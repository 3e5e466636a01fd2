#pragma once

#include "support/EngineTest.h"

#include <Tarvel/Pimpl.h>

/// A game's own reflected class, with a name by which a database finds it.
class CPart : public IDynamicObject
{
    TARVEL_CLASS(CPart, IDynamicObject)

    const geString& GetName() const { return m_name; }
    IDynamicObject* GetDesiredDefaultValue() const override { return m_default; }
    void OnSerialize() override { ++m_serialized; }

    geString m_name;
    int m_size = 0;

    /// Not reflected.
    CPart* m_default = nullptr;
    int m_serialized = 0;
};

/// Sees the attributes of its parent.
class CPartVariant : public CPart
{
    TARVEL_CLASS(CPartVariant, CPart)

    float m_weight = 0.0f;
};

/// Sees those of its parent, and not those of its parent's parent.
class CPartVariantVariant : public CPartVariant
{
    TARVEL_CLASS(CPartVariantVariant, CPartVariant)
};

struct SSampleData : SPimplData
{
    TARVEL_CLASS(SSampleData, SPimplData)

    geString m_secret;
};

/// Members of every kind of value, and a log of the load hooks that the archives call.
class CSample : public SPimplSupport
{
    TARVEL_CLASS(CSample, SPimplSupport)

    CSample() : SPimplSupport(std::make_unique<SSampleData>()) {}

    SSampleData& Data() const { return static_cast<SSampleData&>(*m_pimpl); }

    IDynamicObject* GetDesiredDefaultValue() const override { return m_default; }
    bool OnLoadFinalized() override;
    void OnLoadedAttributesWithPriority(std::uint64_t priority) override;
    void OnContainerMemberElementCreated(const char* attributeName, IDynamicObject* element) override;

    int m_int = 0;
    std::uint64_t m_uint64 = 0;
    bool m_bool = false;
    float m_float = 0.0f;
    double m_double = 0.0;
    geString m_string;
    glm::vec2 m_vec2{};
    glm::vec3 m_vec3{};
    CPart m_part;
    geVector<std::unique_ptr<CPart>> m_parts;
    geMap<std::uint64_t, std::unique_ptr<IDynamicObject>> m_byType;
    CSameTypeCollection m_labels;

    /// Written after the containers, so that it becomes the element's first child.
    CTextAttribute m_text;

    /// Not reflected. The part default is given to each CPart that a container creates.
    IDynamicObject* m_default = nullptr;
    CPart* m_partDefault = nullptr;
    std::string m_log;
    int m_refusals = 0;
};

/// Attributes of two priorities: "m_first" 200, "m_second" and "m_third" 100. Its hooks log which have been read.
class CRanked : public IDynamicObject
{
    TARVEL_CLASS(CRanked, IDynamicObject)

    bool OnLoadFinalized() override;
    void OnLoadedAttributesWithPriority(std::uint64_t priority) override;

    int m_first = 0;
    int m_second = 0;
    int m_third = 0;
    std::string m_log;

private:
    std::string ReadSoFar() const;
};

/// The object as the archive writes it to a stream.
std::string WriteXml(IDynamicObject& object);

/// Reads the text into the object as the root of a document.
void ReadXml(IDynamicObject& object, const std::string& xml);
