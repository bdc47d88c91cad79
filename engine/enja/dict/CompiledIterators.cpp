/*
 * Walks the mapped file by holding a position and building the dictionary object only when Current
 * is called. The position is a row number for the prefix iterator, a FinePOS locator for the CF
 * chain and the file offset of a table word for the entry iterator. Current throws at the end,
 * while a move there changes nothing. Equality compares the dynamic type and the position but not
 * the dictionary, so it has meaning only between iterators of the same one.
 */
#include "engine/enja/dict/CompiledIterators.h"

#include "engine/enja/dict/CompiledRecords.h"
#include "engine/enja/dict/NarrowStrings.h"

#include <stdexcept>
#include <typeinfo>

namespace enja {

LookupByPrefixOnDemandIteratorRep_EX_Compiled::LookupByPrefixOnDemandIteratorRep_EX_Compiled(
    DictionaryRep_EX_Compiled* dictionary, std::string prefix, DWORD row)
    : dictionary_(dictionary), prefix_(std::move(prefix)), row_(row), end_(dictionary->RowCount())
{
    StopUnlessPrefixed();
}

LookupByPrefixOnDemandIteratorRep_EX_Compiled* LookupByPrefixOnDemandIteratorRep_EX_Compiled::Clone() const
{
    return new LookupByPrefixOnDemandIteratorRep_EX_Compiled(*this);
}

Entry_EX LookupByPrefixOnDemandIteratorRep_EX_Compiled::Current() const
{
    if (AtEnd())
        throw std::logic_error("the iterator is at its end");
    return dictionary_->MakeEntry(dictionary_->RowEntry(row_));
}

void LookupByPrefixOnDemandIteratorRep_EX_Compiled::Advance()
{
    if (AtEnd())
        return;
    ++row_;
    StopUnlessPrefixed();
}

bool LookupByPrefixOnDemandIteratorRep_EX_Compiled::Equals(const ForwardIteratorRep_<Entry_EX>& other) const
{
    // The type test comes first because the static_cast is valid only when both objects have the
    // same class.
    return typeid(other) == typeid(*this) &&
           static_cast<const LookupByPrefixOnDemandIteratorRep_EX_Compiled&>(other).row_ == row_;
}

void LookupByPrefixOnDemandIteratorRep_EX_Compiled::StopUnlessPrefixed()
{
    // The end test must come first, since end_ is the row count and no row has that number. The
    // first key without the prefix ends the walk for good.
    if (row_ != end_ && CompareNoCaseSjisN(dictionary_->RowKey(row_), prefix_.c_str(), prefix_.size()) != 0)
        row_ = end_;
}

FinePOS_EX CFIteratorRep_EX_Compiled::Current() const
{
    if (AtEnd())
        throw std::logic_error("the iterator is at its end");
    const auto& image = dictionary_->Image();
    return FinePOS_EX(dictionary_->MakeEntry(compiled::FinePOSEntry(image, current_)), current_);
}

void CFIteratorRep_EX_Compiled::Advance()
{
    // CFNextOf gives 0 after the last link, which is the value AtEnd tests for. Without the guard
    // the next call would read a record at offset 0.
    if (!AtEnd())
        current_ = compiled::CFNextOf(dictionary_->Image(), current_);
}

bool CFIteratorRep_EX_Compiled::Equals(const ForwardIteratorRep_<FinePOS_EX>& other) const
{
    return typeid(other) == typeid(*this) && static_cast<const CFIteratorRep_EX_Compiled&>(other).current_ == current_;
}

Entry_EX EntryIteratorRep_Entry_EX_Compiled::Current() const
{
    if (AtEnd())
        throw std::logic_error("the iterator is past the last entry");
    return dictionary_->MakeEntry(dictionary_->Image().Word(current_));
}

void EntryIteratorRep_Entry_EX_Compiled::Next()
{
    // The closing zero word must not be passed, because AtEnd recognises the end only by reading
    // that word.
    if (!AtEnd())
        current_ += 4;
}

void EntryIteratorRep_Entry_EX_Compiled::Previous()
{
    // With a table at 1000 and three entries, the zero word is at 1012, and Previous from there
    // reaches the last entry at 1008. In an empty table begin and end coincide, so neither move
    // does anything.
    if (!AtBegin())
        current_ -= 4;
}

bool EntryIteratorRep_Entry_EX_Compiled::Equals(const BidirectionalIteratorRep_<Entry_EX>& other) const
{
    return typeid(other) == typeid(*this) &&
           static_cast<const EntryIteratorRep_Entry_EX_Compiled&>(other).current_ == current_;
}

bool EntryIteratorRep_Entry_EX_Compiled::AtBegin() const
{
    return current_ == dictionary_->Image().GetHeader().entryTable;
}

bool EntryIteratorRep_Entry_EX_Compiled::AtEnd() const { return dictionary_->Image().Word(current_) == 0; }

} // namespace enja
