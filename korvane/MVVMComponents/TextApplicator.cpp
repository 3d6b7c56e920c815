/*
 * Feeds property values into the blocks of a DynamicText and copies its output to the text
 * targets. Awake checks the authored text, cuts it into blocks and records which block each entry
 * fills; until that succeeds _dynamicText is empty, and Subscribe, Update, SetValue and
 * SendAllValues return early. From then on a change of a subscribed property runs SendAllValues,
 * which sets the blocks and rebuilds, and the Changed event calls Show. Update advances smoothed
 * numbers, and listeners are dropped on disabling and before binding.
 */
#include "korvane/MVVMComponents/TextApplicator.h"

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/MVVM/BigNumbersFormatter.h"
#include "korvane/MVVM/BindingUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace korvane::MVVM {

// FindProblem spells out wildcard and maxDigitsAfterPoint in its reports, so renaming those keys
// means changing it too.
void TextApplicator::Entry::Reflect(engine::Reflector& r) {
    r.Field("property", property);
    r.Field("wildcard", wildcard);
    r.Field("smooth", smooth);
    r.Field("maxDigitsAfterPoint", maxDigitsAfterPoint);
}

bool TextApplicator::IsNumberType(const std::type_info& type) {
    return type == typeid(float) || type == typeid(std::int32_t) || type == typeid(double) ||
           type == typeid(std::int64_t);
}

// Sorts entry indices, not the entries, so the list stays as authored. For the text "{b}/{a}" with
// entries for {a} and {b}, the wildcards stand at 4 and 0, so result.entries becomes 1, 0. A
// missing wildcard gives npos, the largest position, and sorts last; equal positions keep their
// list order.
TextApplicator::Definitions TextApplicator::MakeDefinitions(std::string_view authoredText) const {
    auto positionOf = [&](const Entry& entry) {
        return entry.wildcard.empty() ? std::size_t(0) : authoredText.find(entry.wildcard);
    };
    Definitions result;
    result.entries.resize(_textParts.size());
    std::iota(result.entries.begin(), result.entries.end(), std::size_t(0));
    // The dynamic text numbers its blocks in text order and gives block k the k-th definition,
    // so the definitions go in text order to pair each entry with its own wildcard.
    std::stable_sort(result.entries.begin(), result.entries.end(),
                     [&](std::size_t a, std::size_t b) {
                         return positionOf(_textParts[a]) < positionOf(_textParts[b]);
                     });
    result.definitions.reserve(_textParts.size());
    for (std::size_t entryIndex : result.entries) {
        const Entry& entry = _textParts[entryIndex];
        // Whether a block is a number is settled by the type the property has at this moment. An
        // unset property or another type gives a text block, which is not told of smooth or
        // maxDigitsAfterPoint.
        const DataModelProperty<>* property = entry.property.Asset();
        if (property && IsNumberType(property->GetGenericType()))
            result.definitions.emplace_back(true, entry.wildcard, entry.maxDigitsAfterPoint,
                                            entry.smooth);
        else
            result.definitions.emplace_back(false, entry.wildcard);
    }
    return result;
}

std::optional<TextApplicator::Problem> TextApplicator::FindProblem() const {
    if (!_text) return Problem{"_text", "a text applicator needs the Text or TextMesh it writes"};
    const Definitions made = MakeDefinitions(_text.Text());
    auto problem = DynamicText::FindProblem(_text.Text(), made.definitions);
    if (!problem) return std::nullopt;
    const bool digits = problem->kind == DynamicText::DefinitionProblem::Kind::DigitsOutOfRange;
    // The problem counts definitions in text order; made.entries turns that back into the index in
    // _textParts.
    return Problem{fmt::format("_textParts[{0}].{1}", made.entries[problem->definition],
                               digits ? "maxDigitsAfterPoint" : "wildcard"),
                   problem->message};
}

void TextApplicator::SetFormatter(std::shared_ptr<const NumbersFormatter> formatter) {
    // Null is refused before anything changes, so the formatter in use stays.
    if (!formatter)
        throw engine::ArgumentNullException("A text applicator needs a numbers formatter",
                                            "formatter");
    _formatter = std::move(formatter);
    if (_dynamicText) _dynamicText->SetFormatter(_formatter);
}

void TextApplicator::SetValue(int dynamicBlockIndex, const std::any& value, bool immediate) {
    if (!_dynamicText) return;
    _dynamicText->SetBlockValue(dynamicBlockIndex, value, immediate);
    _dynamicText->RebuildOutput();
}

void TextApplicator::BeforeModelBinded() { Unsubscribe(); }

MemberReferences TextApplicator::GetUsedMembers() {
    MemberReferences references;
    for (std::size_t i = 0; i < _textParts.size(); ++i)
        if (_textParts[i].property.Reference())
            BindingUtil::Append(references, fmt::format("_textParts[{0}].property", i),
                                _textParts[i].property);
    return references;
}

void TextApplicator::AfterModelBinded() {
    // Binding reaches inactive and disabled applicators too; they subscribe when enabled.
    if (!isActiveAndEnabled()) return;
    Subscribe();
    SendAllValues();
}

void TextApplicator::Awake() {
    // Replaces a formatter set before Awake, so a custom one has to be set afterwards.
    if (_useBigNumbersFormatter)
        _formatter = std::make_shared<BigNumbersFormatter>();
    else
        _formatter = std::make_shared<NumbersFormatter>();
    // Read before Show first writes to the component, because the output has values where the
    // wildcards stood.
    _defaultText = _text.Text();
    if (auto problem = FindProblem()) {
        engine::Log::Error(fmt::format("TextApplicator {0}: {1}", problem->field, problem->message),
                           this);
        // The component stays without a dynamic text, so the authored text is left as it is and
        // later value changes do nothing.
        return;
    }
    const Definitions made = MakeDefinitions(_defaultText);
    _dynamicText.emplace(_defaultText, made.definitions, _lerpSettings, _formatter);
    // The inverse of made.entries: when that is 1, 0, entry 1 gets block 0 and entry 0 gets block
    // 1.
    _blockOfEntry.assign(_textParts.size(), 0);
    for (std::size_t k = 0; k < made.entries.size(); ++k)
        _blockOfEntry[made.entries[k]] = static_cast<int>(k);
    _dynamicText->Changed().Add(engine::Bind(this, &TextApplicator::Show));
    _subscribed.reserve(_textParts.size());
}

void TextApplicator::OnEnable() {
    DataModelApplicator::OnEnable();
    Subscribe();
    SendAllValues();
}

void TextApplicator::OnDisable() {
    DataModelApplicator::OnDisable();
    Unsubscribe();
}

void TextApplicator::Update() {
    if (!_dynamicText) return;
    _dynamicText->Advance(_lerpSettings.ignoreTimescale ? engine::Time::unscaledDeltaTime()
                                                        : engine::Time::deltaTime());
}

void TextApplicator::Subscribe() {
    // Enabling and rebinding can both lead here; dropping the old listeners first keeps it to one
    // per entry.
    Unsubscribe();
    if (!_dynamicText) return;
    for (Entry& entry : _textParts)
        if (DataModelProperty<>* property = entry.property.Asset()) {
            // The handler takes no value, since a change in one property resends them all.
            property->VoidValueChanged().Add(engine::Bind(this, &TextApplicator::SendAllValues));
            _subscribed.emplace_back(property);
        }
}

void TextApplicator::Unsubscribe() {
    for (const auto& property : _subscribed)
        if (DataModelProperty<>* alive = property.Get())
            alive->VoidValueChanged().Remove(engine::Bind(this, &TextApplicator::SendAllValues));
    _subscribed.clear();
}

void TextApplicator::SendAllValues() {
    if (!_dynamicText) return;
    // Every entry is sent again, so a smoothed number that did not change restarts its count
    // from the shown value towards the same target.
    for (std::size_t i = 0; i < _textParts.size(); ++i)
        if (_textParts[i].property.Reference())
            _dynamicText->SetBlockValue(_blockOfEntry[i], _textParts[i].property.ObjectValue(),
                                        false);
    // Rebuilt once, after all the blocks are set, not once per entry.
    _dynamicText->RebuildOutput();
}

// Attached only after _dynamicText is built, so it is read here without a check.
void TextApplicator::Show() {
    _text.SetText(_dynamicText->Output());
    _textDuplicate.SetText(_dynamicText->Output());
}

void TextApplicator::Reflect(engine::Reflector& r) {
    r.Field("_textParts", _textParts);
    TextTarget::Reflect(r, "_text", _text);
    TextTarget::Reflect(r, "_textDuplicate", _textDuplicate);
    r.Field("_lerpSettings", _lerpSettings);
    r.Field("_useBigNumbersFormatter", _useBigNumbersFormatter);
}

} // namespace korvane::MVVM

KORVANE_REGISTER_TYPE(korvane::MVVM::TextApplicator, korvane::MVVM::DataModelApplicator, MVVM);
