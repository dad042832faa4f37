#pragma once
// Which class a card kind is built from, and which class holds its live
// numbers.
#include "core/GameVocabulary.h"

#include <map>
#include <memory>
#include <string>

class CardActiveData;

class CardParaObject {
public:
    // Card kind to card class name; the markers Enyone and Max have none.
    static const std::map<QuillFrameWork::CardType, std::string>& cardClassNames();
    // Card kind to live-number class name, for the kinds that do not use
    // "CardActiveData".
    static const std::map<QuillFrameWork::CardType, std::string>& activeDataClassNames();

    // Empty for a kind without a class.
    static std::string getCardClassName(QuillFrameWork::CardType type);
    static std::string getActiveDataClassName(QuillFrameWork::CardType type);

    // A new live-number object of the named class; the common class for a
    // name it does not know (with an error logged).
    static std::unique_ptr<CardActiveData> createActiveData(const std::string& className);
    static std::unique_ptr<CardActiveData> createActiveData(QuillFrameWork::CardType type);
};
