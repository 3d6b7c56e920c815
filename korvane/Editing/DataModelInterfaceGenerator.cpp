/*
 * Writes the C++ header and source of a typed class for one data model, as text. GenerateInterface
 * checks the names, the source GUID and the namespace, and MembersOf turns the model's members
 * into plain records by looking their types up in kKinds; the rest is string building from those
 * records. Input that fails a check throws engine::ArgumentException before the text is begun. The
 * same records feed the fields, the CacheMember calls and the GeneratedFrom entries, which keeps
 * the three in step.
 */
#include "korvane/Editing/DataModelInterfaceGenerator.h"

#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/MVVM/GeneratedInterfaceAttribute.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace korvane::Editing {

namespace {

// Every member kind that has a reference type: the reference as the interface declares it and
// what its declaration needs besides the reference's own header.
struct MemberKind {
    // Compared with the registered type name, and written into the source as the third value of a
    // GeneratedFrom entry.
    std::string_view memberType;
    std::string_view reference;
    std::string_view valueInclude; // "" when the reference header brings it
};

// A member type missing here makes MembersOf throw. The views point at string literals, so records
// may keep them for as long as they like.
constexpr MemberKind kKinds[] = {
    {"BoolProperty", "korvane::MVVM::Property<bool>", ""},
    {"IntProperty", "korvane::MVVM::Property<int>", ""},
    {"LongProperty", "korvane::MVVM::Property<std::int64_t>", "<cstdint>"},
    {"FloatProperty", "korvane::MVVM::Property<float>", ""},
    {"DoubleProperty", "korvane::MVVM::Property<double>", ""},
    {"StringProperty", "korvane::MVVM::Property<std::string>", "<string>"},
    {"AnimationCurveProperty", "korvane::MVVM::Property<engine::AnimationCurve>",
     "\"engine/math/AnimationCurve.h\""},
    {"CameraProperty", "korvane::MVVM::Property<engine::Ref<engine::Camera>>",
     "\"engine/render/Camera.h\""},
    {"ComponentProperty", "korvane::MVVM::Property<engine::Ref<engine::Component>>",
     "\"engine/scene/Component.h\""},
    {"ObjectProperty", "korvane::MVVM::Property<engine::Ref<engine::Object>>",
     "\"engine/core/Object.h\""},
    {"SpriteProperty", "korvane::MVVM::Property<engine::Ref<engine::Sprite>>",
     "\"engine/render/Sprite.h\""},
    {"BoolCollectionProperty", "korvane::MVVM::CollectionProperty<bool>", ""},
    {"IntCollectionProperty", "korvane::MVVM::CollectionProperty<int>", ""},
    {"StringCollectionProperty", "korvane::MVVM::CollectionProperty<std::string>", "<string>"},
    {"ObjectCollectionProperty", "korvane::MVVM::CollectionProperty<engine::Ref<engine::Object>>",
     "\"engine/core/Object.h\""},
    {"SpriteCollectionProperty", "korvane::MVVM::CollectionProperty<engine::Ref<engine::Sprite>>",
     "\"engine/render/Sprite.h\""},
    {"VoidEvent", "korvane::MVVM::Event<>", ""},
    {"BoolEvent", "korvane::MVVM::Event<bool>", ""},
    {"IntEvent", "korvane::MVVM::Event<int>", ""},
    {"FloatEvent", "korvane::MVVM::Event<float>", ""},
    {"StringEvent", "korvane::MVVM::Event<std::string>", "<string>"},
};

// Falls back to the Property header, so a new kind of reference needs its own branch here as well
// as a row in kKinds.
std::string_view ReferenceHeader(std::string_view reference) {
    if (reference.starts_with("korvane::MVVM::Event")) return "\"korvane/MVVM/Event.h\"";
    if (reference.starts_with("korvane::MVVM::Collection"))
        return "\"korvane/MVVM/CollectionProperty.h\"";
    return "\"korvane/MVVM/Property.h\"";
}

bool IsIdentifier(std::string_view name) {
    // The cast matters: the character functions are undefined for a negative char, which a
    // non-ASCII byte can be.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// One checked member. The name is a copy, while the two views point into kKinds and don't depend
// on the model.
struct Member {
    std::string name;
    std::int32_t guidHash;
    std::string_view memberType;
    std::string_view reference;
};

// Where the type registers: the framework's areas and the game each have their own names.
struct Registration {
    std::string macro;  // "KORVANE_REGISTER_TYPE"
    std::string area;   // "SceneManagement"; empty for the game
    std::string header; // the macro's header
};

Registration RegistrationFor(const std::string& namespaceName) {
    if (namespaceName == "game" || namespaceName.starts_with("game::"))
        return {"GAME_REGISTER_TYPE", "", "game/GameRegistration.h"};
    constexpr std::string_view korvane = "korvane::";
    // For "korvane::Shop" the area is "Shop". A foreign namespace gives an empty area and
    // "korvane::A::B" gives "A::B"; neither is an identifier, so both are refused below.
    const std::string area =
        namespaceName.starts_with(korvane) ? namespaceName.substr(korvane.size()) : std::string();
    if (!IsIdentifier(area))
        throw engine::ArgumentException("the namespace \"" + namespaceName +
                                        "\" is neither korvane::<Area> nor game or game::<...>");
    return {"KORVANE_REGISTER_TYPE", area, "korvane/KorvaneRegistration.h"};
}

// A hash as a literal of its own type: -2147483648 would be the negation of a long.
std::string HashLiteral(std::int32_t hash) {
    // The result is used as a whole call argument or initializer value, so the subtraction needs
    // no parentheses.
    if (hash == INT32_MIN) return "-2147483647 - 1";
    return std::to_string(hash);
}

// Checks the members in the model's order and throws at the first problem; the records keep that
// order. A model without members gives an empty list, which is accepted.
std::vector<Member> MembersOf(const MVVM::DataModel& model) {
    auto fault = [&](const std::string& problem) {
        return engine::ArgumentException("model " + model.name() + ": " + problem);
    };
    std::vector<Member> members;
    std::set<std::string> names;
    std::set<std::int32_t> hashes;
    const auto& list = model.Members();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MVVM::DataModelMember* member = list[i].Get();
        if (!member) throw fault("_members[" + std::to_string(i) + "] is empty");
        const engine::TypeInfo* type = engine::TypeRegistry::FindFor(*member);
        // The fallback text matches no row of kKinds, so an unregistered type ends in the error
        // below, with a readable message.
        const std::string typeName = type ? type->name : "an unregistered type";
        const auto* kind =
            std::find_if(std::begin(kKinds), std::end(kKinds),
                         [&](const MemberKind& k) { return k.memberType == typeName; });
        if (kind == std::end(kKinds))
            throw fault("member " + member->name() + " is a " + typeName +
                        ", which has no reference type an interface could declare");
        if (!IsIdentifier(member->name()))
            throw fault("member \"" + member->name() +
                        "\" needs a name that is a C++ identifier (letters, digits, _)");
        // The name becomes a field of the class, which can't declare it twice.
        if (!names.insert(member->name()).second)
            throw fault("two members are named " + member->name());
        // The generated CacheMember call passes the field and this hash alone, so two members with
        // one hash couldn't be told apart.
        if (!hashes.insert(member->GUIDHash()).second)
            throw fault("member " + member->name() + " has the GUID hash " +
                        std::to_string(member->GUIDHash()) +
                        " of an earlier member; give it another GUID");
        members.push_back({member->name(), member->GUIDHash(), kind->memberType, kind->reference});
    }
    return members;
}

// The include block of the header: project headers, then the standard library, each sorted.
std::string HeaderIncludes(const std::vector<Member>& members) {
    // The quotes or angle brackets belong to the stored text, and its first character later sorts
    // it into a block. The sets order the lines and drop repeats, so two StringProperty members
    // add one string include.
    std::set<std::string> project = {"\"korvane/MVVM/DataModelInterface.h\""};
    std::set<std::string> standard = {"<string>"}; // GetSourceGUID
    for (const Member& member : members) {
        project.insert(std::string(ReferenceHeader(member.reference)));
        // Always finds a row, because MembersOf copied memberType from kKinds. That is why the
        // result is used without a check.
        const auto* kind =
            std::find_if(std::begin(kKinds), std::end(kKinds),
                         [&](const MemberKind& k) { return k.memberType == member.memberType; });
        if (kind->valueInclude.empty()) continue;
        (kind->valueInclude.front() == '<' ? standard : project)
            .insert(std::string(kind->valueInclude));
    }
    std::string text;
    for (const auto& include : project) text += "#include " + include + "\n";
    text += "\n";
    for (const auto& include : standard) text += "#include " + include + "\n";
    return text;
}

// A constructor on one line when it fits the 100 columns, else as the formatter breaks it.
std::string Constructor(const std::string& signature, const std::string& initializer) {
    const std::string oneLine = "    " + signature +
                                (initializer.empty() ? "" : " : " + initializer) +
                                " { CacheMembers(); }\n";
    // The 1 is the line break. For ShopInterface the default constructor takes 4 + 15 + 20 = 39
    // columns and stays on one line; the other takes 94 plus the 13 of the name, 107, and is
    // broken up.
    if (oneLine.size() - 1 <= 100) return oneLine;
    if (initializer.empty()) return "    " + signature + " {\n        CacheMembers();\n    }\n";
    return "    " + signature + "\n        : " + initializer +
           " {\n        CacheMembers();\n    }\n";
}

// A call statement with its arguments packed into 100 columns, continuation lines aligned after
// the parenthesis, as the formatter lays out a call that does not fit on one line.
std::string PackedCall(const std::string& function, const std::vector<std::string>& arguments) {
    // One more than the name, for the parenthesis: 22 spaces under KORVANE_REGISTER_TYPE.
    const std::string indent(function.size() + 1, ' ');
    std::string text, line = function + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string piece = arguments[i] + (i + 1 < arguments.size() ? "," : ");");
        // A line starts out exactly as long as the indent, so a longer one holds an argument
        // already. The first argument therefore stays behind the parenthesis, however long it is.
        const bool lineHasArgument = line.size() > indent.size();
        // The 1 is the space between arguments: after 60 columns a piece of 39 still fits, one of
        // 40 wraps.
        if (lineHasArgument && line.size() + 1 + piece.size() > 100) {
            text += line + "\n";
            line = indent + piece;
        } else {
            line += (lineHasArgument && line.back() == ',' ? " " : "") + piece;
        }
    }
    return text + line + "\n";
}

} // namespace

GeneratedInterface GenerateInterface(const MVVM::DataModel& model,
                                     const InterfaceOptions& options) {
    if (!IsIdentifier(model.name()))
        throw engine::ArgumentException(
            "model \"" + model.name() +
            "\" needs a name that is a C++ identifier to name its interface");
    const std::string sourceGuid = MVVM::GeneratedInterfaceAttribute::SourceGUIDOf(model);
    if (sourceGuid.size() != 32)
        throw engine::ArgumentException("model " + model.name() +
                                        " has no asset GUID (\"guid\" of its file), which its "
                                        "interface needs to name its source");
    const Registration registration = RegistrationFor(options.namespaceName);
    const std::vector<Member> members = MembersOf(model);

    GeneratedInterface result;
    // Refers to result.className, which the same statement sets: model Shop gives ShopInterface.
    const std::string& name = result.className = model.name() + "Interface";

    std::string& h = result.header;
    h += "#pragma once\n";
    h += fmt::format("// The typed interface of the data model {}.\n", options.modelPath);
    h += "// Generated by korvane-tool generate-interface: regenerate it when the model changes\n";
    h += "// (validate names a model that no longer matches it) instead of editing it.\n";
    h += HeaderIncludes(members);
    h += fmt::format("\nnamespace {} {{\n\n", options.namespaceName);
    h += fmt::format("class {} : public korvane::MVVM::DataModelInterface {{\npublic:\n", name);
    // CacheMembers runs in the body of each generated constructor, after the fields exist. A call
    // from the base constructor wouldn't reach the override.
    h += Constructor(name + "()", "");
    h += Constructor("explicit " + name + "(korvane::MVVM::DataModel* model)",
                     "DataModelInterface(model)");
    h += "\n";
    for (const Member& member : members)
        h += fmt::format("    {} {};\n", member.reference, member.name);
    h += "\n";
    h += fmt::format("    std::string GetSourceGUID() const override {{ return \"{}\"; }}\n",
                     sourceGuid);
    h += "\n    void CacheMembers() override {\n";
    for (const Member& member : members)
        h += fmt::format("        CacheMember({}, {});\n", member.name,
                         HashLiteral(member.guidHash));
    h += "    }\n};\n";
    h += fmt::format("\n}} // namespace {}\n", options.namespaceName);

    std::string& s = result.source;
    s += fmt::format("#include \"{}\"\n\n", options.headerInclude);
    s += fmt::format("#include \"{}\"\n", registration.header);
    s += "#include \"korvane/MVVM/GeneratedInterfaceAttribute.h\"\n";
    // The unnamed namespace lets generated sources each have their own GeneratedFrom, even within
    // one namespace.
    s += fmt::format("\nnamespace {} {{\n\nnamespace {{\n\n", options.namespaceName);
    s += "// What the interface was generated from, for the load-time check against the model.\n";
    s += "korvane::MVVM::GeneratedInterfaceAttribute GeneratedFrom() {\n";
    s += "    korvane::MVVM::GeneratedInterfaceAttribute generated;\n";
    s += fmt::format("    generated.sourceGUID = \"{}\";\n", sourceGuid);
    for (const Member& member : members)
        s += fmt::format("    generated.members.push_back({{\"{}\", {}, \"{}\"}});\n", member.name,
                         HashLiteral(member.guidHash), member.memberType);
    s += "    return generated;\n}\n\n} // namespace\n";
    s += fmt::format("\n}} // namespace {}\n\n", options.namespaceName);
    // The registration stands outside the namespace, so its names are written in full. For
    // CartInterface in korvane::Shop the first three arguments end at column 92; the last needs 33
    // more and goes to a second line.
    std::vector<std::string> arguments = {options.namespaceName + "::" + name,
                                          "korvane::MVVM::DataModelInterface"};
    // The game's macro gets three arguments, the framework's four, with the area third.
    if (!registration.area.empty()) arguments.push_back(registration.area);
    arguments.push_back(options.namespaceName + "::GeneratedFrom()");
    s += PackedCall(registration.macro, arguments);
    return result;
}

} // namespace korvane::Editing
