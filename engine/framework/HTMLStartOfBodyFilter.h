// Prepares a translated web page for display away from its home address: inserts a BASE
// tag at the start of the head so that relative links keep working, sends the addresses
// of frames through a link prefix, turns same-page fragment links into full addresses,
// and places the chain's own markup at the start of the body. Addresses from the
// preferences are written into tags with quotes and angle brackets escaped; addresses
// taken from the document's own tags are written as they stand.
#pragma once

#include "engine/framework/PipelineStages.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace framework {

class MarkupTags;

// How the page's address is cut into parts; filled by the address operations of the
// translation core.
class PageAddressSplitter {
public:
    virtual ~PageAddressSplitter() = default;
    // The scheme, host and port of an address ("http://host:8080"), without its path.
    virtual std::u16string HostPart(std::u16string_view address) const = 0;
};

class HTMLStartOfBodyFilter : public Filter {
public:
    HTMLStartOfBodyFilter(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                          TokenTextTable* textTable);

    // An address without a scheme gets "http://" in front.
    void SetBaseAddress(std::u16string_view address);
    void SetPageAddress(std::u16string_view address);
    void SetLinkPrefix(std::u16string_view first, std::u16string_view second);
    // Markup inserted at the start of the body, and after the first token that may not
    // stand in a HEAD element.
    void SetHeadInsertion(std::u16string_view markup) { headInsertion_ = markup; }
    void SetSecondInsertion(std::u16string_view markup) { secondInsertion_ = markup; }
    void SetRewriteAnchors(bool on) { rewriteAnchors_ = on; }
    // Without one, or when it gives the page an empty host part, frame addresses that begin
    // with "/" are left alone.
    void SetAddressSplitter(const PageAddressSplitter* splitter) { splitter_ = splitter; }

    TokenCode NextToken() override;

private:
    bool IsStartTagOf(TokenCode token, std::u16string_view name) const;
    bool IsMarkup(TokenCode token) const;
    bool MayNotStandInHead(TokenCode token) const;
    bool IsStartOfBody(TokenCode token) const;
    void Insert(std::u16string_view markup);
    void Place(TokenCode token);
    void PassStartOfBody();
    void RewriteBase(TokenCode token);
    void RewriteFrame(TokenCode token);
    void RewriteFragmentLink(TokenCode token);
    // The absolute form of a frame address, or nothing when it is not to be rewritten.
    std::optional<std::u16string> AbsoluteFrameAddress(std::u16string_view source) const;

    const MarkupTags* tags_;
    const PageAddressSplitter* splitter_ = nullptr;
    std::u16string headInsertion_;
    std::u16string secondInsertion_;
    std::u16string baseAddress_;
    std::u16string pageAddress_;
    std::u16string linkPrefix_;
    bool inLeadingTags_ = true;
    bool bodyPassed_ = false;
    bool rewriteAnchors_ = false;
    std::vector<TokenCode> held_;
    std::deque<TokenCode> queue_;
};

} // namespace framework
