#pragma once
// Shows data-model values inside an authored text: the text component's text, as authored, is
// cut at each entry's wildcard, and each wildcard shows its entry's property (numbers through
// the formatter, smoothed when the entry asks for it). The output goes to `_text` and, when set,
// `_textDuplicate`, and only when it changed.
//   { "type": "TextApplicator", "_text": "#money",
//     "_textParts": [ { "property": { "_property": "models/Wallet.asset.json#money" },
//                       "wildcard": "{money}", "smooth": true } ] }
// Each entry fills its own wildcard, whatever the order of the list.
#include "engine/core/Ref.h"
#include "korvane/MVVM/DataModelApplicator.h"
#include "korvane/MVVM/DynamicText.h"
#include "korvane/MVVM/NumbersFormatter.h"
#include "korvane/MVVM/Property.h"
#include "korvane/MVVMComponents/TextTarget.h"

#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace korvane::MVVM {

class TextApplicator final : public DataModelApplicator {
public:
    static constexpr const char* TEXT_DUPLICATE_TOOLTIP =
        "Sometimes its usefull to render text additionaly into different component";
    static constexpr const char* BIG_NUMBERS_TOOLTIP =
        "BigNumbersFormatter will format big numbers by adding K, M, B postfixes";

    struct Entry {
        static constexpr const char* PROPERTY_TOOLTIP = "Soruce of data";
        static constexpr const char* WILDCARD_TOOLTIP =
            "What part of original text will be replaced";
        static constexpr const char* SMOOTH_TOOLTIP =
            "If property is a number, then it will be animated";

        Property<> property;
        // Empty stands for the whole authored text.
        std::string wildcard;
        bool smooth = false;
        int maxDigitsAfterPoint = 0; // 0 to DynamicText::kMaxDigitsAfterPoint

        void Reflect(engine::Reflector& r);
    };

    // The value types shown as numbers: float, int32, double and int64.
    static bool IsNumberType(const std::type_info& type);

    // The dynamic text's blocks for an authored text: one definition per entry, in the order the
    // entries' wildcards occur in the text (a missing wildcard last), with the entry each came
    // from. An entry is a number when its property currently holds a number type.
    struct Definitions {
        std::vector<DynamicText::TextBlockDefenition> definitions;
        std::vector<std::size_t> entries; // definitions[k] comes from _textParts[entries[k]]
    };
    Definitions MakeDefinitions(std::string_view authoredText) const;

    // What keeps the entries from working with the text component, as the field and the fault
    // ("_textParts[1].wildcard"), so a scene check can name them; nullopt when nothing does.
    struct Problem {
        std::string field;
        std::string message;
    };
    std::optional<Problem> FindProblem() const;

    // The text component's current text.
    const std::string& Text() const { return _text.Text(); }
    const std::shared_ptr<const NumbersFormatter>& Formatter() const { return _formatter; }
    // Once created, the numbers are written with the new formatter from the next rebuild on.
    void SetFormatter(std::shared_ptr<const NumbersFormatter> formatter);
    // Sets dynamic block 0 at once.
    void SetValue(const std::any& value) { SetValue(0, value, true); }
    // Sets one dynamic block (numbered in text order) and rebuilds the output. Nothing happens
    // before creation or when the wildcards did not fit the text (logged at creation).
    void SetValue(int dynamicBlockIndex, const std::any& value, bool immediate);

    std::vector<Entry>& TextParts() { return _textParts; }
    TextTarget& TextComponent() { return _text; }
    TextTarget& TextDuplicate() { return _textDuplicate; }
    LerpSettings& Smoothing() { return _lerpSettings; }
    void SetUseBigNumbersFormatter(bool use) { _useBigNumbersFormatter = use; }
    // The text as the text component held it when this was created.
    const std::string& DefaultText() const { return _defaultText; }

    void BeforeModelBinded() override;
    MemberReferences GetUsedMembers() override;
    void AfterModelBinded() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Subscribe();
    void Unsubscribe();
    void SendAllValues();
    void Show();

    std::vector<Entry> _textParts;
    TextTarget _text;
    TextTarget _textDuplicate;
    LerpSettings _lerpSettings;
    bool _useBigNumbersFormatter = false;

    std::shared_ptr<const NumbersFormatter> _formatter;
    std::string _defaultText;
    std::optional<DynamicText> _dynamicText;
    std::vector<int> _blockOfEntry; // the dynamic block each entry fills
    // The properties subscribed to, held so that a model gone first (a clone unloaded with its
    // binder) is skipped when unsubscribing.
    std::vector<engine::Ref<DataModelProperty<>>> _subscribed;
};

} // namespace korvane::MVVM
