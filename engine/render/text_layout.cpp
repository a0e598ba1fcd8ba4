#include "engine/render/text_layout.h"

#include "engine/core/utf8.h"
#include "engine/render/text_breaks.h"

#include <algorithm>

namespace engine {
namespace {

// A stretch of one font, or one sprite.
struct Piece {
    RichSegment::Kind kind = RichSegment::Kind::Text;
    FontSlot font = FontSlot::Regular;
    std::u32string text{};
    // The sprite cell to draw; stays -1 for text.
    int sprite = -1;
};

// The units lines are made of: a word never breaks unless it is wider than a whole line.
struct Token {
    enum class Kind { Word, Space, Newline };
    Kind kind = Kind::Word;
    std::vector<Piece> pieces{};
    // The sum of the pieces measured one by one; stays 0 for a newline.
    float width = 0;
};

// Characters and sprites gather in word_ until something ends the word, even across AddText calls:
// "ab", a sprite and "cd" give one Word of three pieces when the letters share a font. Finish must
// come last, since it flushes the open word and moves the tokens out.
class Tokenizer {
public:
    explicit Tokenizer(const TextMetrics& metrics) : metrics_(metrics) {}

    void AddText(std::u32string_view text) {
        for (char32_t c : text) {
            // Dropped without ending the word, so "\r\n" counts as one newline.
            if (c == U'\r') {
                continue;
            }
            if (c == U'\n') {
                FinishWord();
                tokens_.push_back({.kind = Token::Kind::Newline});
            } else if (IsSpace(c)) {
                FinishWord();
                AddSingle(Token::Kind::Space, c);
            } else if (IsBreakAnywhere(c)) {
                // Closing the open word and adding the character as a Word of its own lets
                // LineBuilder wrap on either side of it.
                FinishWord();
                AddSingle(Token::Kind::Word, c);
            } else {
                AppendChar(word_, c);
            }
        }
    }

    void AddSprite(int sprite) { word_.push_back({.kind = RichSegment::Kind::Sprite, .sprite = sprite}); }

    std::vector<Token> Finish() {
        FinishWord();
        return std::move(tokens_);
    }

private:
    void AppendChar(std::vector<Piece>& pieces, char32_t c) const {
        const FontSlot font = metrics_.FontFor(c);
        // A font change or a preceding sprite starts a new piece, so a text piece can be measured
        // and drawn with a single font.
        if (pieces.empty() || pieces.back().kind != RichSegment::Kind::Text || pieces.back().font != font) {
            pieces.push_back({.font = font});
        }
        pieces.back().text.push_back(c);
    }

    void AddSingle(Token::Kind kind, char32_t c) {
        Token token{.kind = kind};
        AppendChar(token.pieces, c);
        Push(std::move(token));
    }

    void FinishWord() {
        if (!word_.empty()) {
            Push({.kind = Token::Kind::Word, .pieces = std::move(word_)});
            // The language promises nothing about the content of a moved-from vector in general,
            // so it is emptied before the next word gathers in it.
            word_.clear();
        }
    }

    void Push(Token token) {
        for (const Piece& piece : token.pieces) {
            token.width += PieceWidth(metrics_, piece);
        }
        tokens_.push_back(std::move(token));
    }

public:
    // Static, so SplitWord can measure its parts by the same rule as Push.
    static float PieceWidth(const TextMetrics& metrics, const Piece& piece) {
        if (piece.kind == RichSegment::Kind::Sprite) {
            return metrics.SpriteWidth(piece.sprite);
        }
        return metrics.TextWidth(piece.font, EncodeUtf8(piece.text));
    }

private:
    const TextMetrics& metrics_;
    std::vector<Piece> word_;
    std::vector<Token> tokens_;
};

// False for a single character or sprite, which cannot be split further and is placed whole even
// when it is too wide.
bool HasSeveralCharacters(const Token& word) {
    return word.pieces.size() > 1 || (word.pieces.size() == 1 && word.pieces.front().text.size() > 1);
}

// Splits a word into single characters and sprites, each a word of its own.
std::vector<Token> SplitWord(const Token& word, const TextMetrics& metrics) {
    std::vector<Token> parts;
    for (const Piece& piece : word.pieces) {
        if (piece.kind == RichSegment::Kind::Sprite) {
            parts.push_back({.pieces = {piece}});
        } else {
            for (char32_t c : piece.text) {
                parts.push_back({.pieces = {{.font = piece.font, .text = std::u32string(1, c)}}});
            }
        }
    }
    for (Token& part : parts) {
        part.width = Tokenizer::PieceWidth(metrics, part.pieces.front());
    }
    return parts;
}

// current_ holds the pieces placed on the open line, spaces_ the spaces seen since the last word.
// Those spaces join the line only when another word follows on it, so trailing spaces add nothing
// to a line's width and do not shift right-aligned or centred text.
class LineBuilder {
public:
    LineBuilder(const TextMetrics& metrics, float maxWidth) : metrics_(metrics), maxWidth_(maxWidth) {}

    void Add(const Token& token) {
        switch (token.kind) {
        case Token::Kind::Newline:
            FinishLine();
            return;
        case Token::Kind::Space:
            // Spaces where a line wrapped are dropped; at the start of a paragraph they indent.
            if (!wrapped_ || !current_.empty()) {
                spaces_.push_back(token);
                spacesWidth_ += token.width;
            }
            return;
        case Token::Kind::Word:
            AddWord(token);
            return;
        }
    }

    std::vector<LayoutLine> Finish() {
        // Empty text gives no lines, but text ending in a newline gives an empty last one: "a\n"
        // makes two lines. Text of spaces alone makes one line of width 0.
        if (!current_.empty() || !spaces_.empty() || !lines_.empty()) {
            FinishLine();
        }
        return std::move(lines_);
    }

private:
    void AddWord(const Token& word) {
        const bool lineHasContent = !current_.empty() || !spaces_.empty();
        // With a limit of 100, a line at 60, a space of 5 and a word of 40 come to 105, so the
        // word wraps and the pending space is dropped. With an infinite limit finite widths never
        // wrap.
        if (lineHasContent && currentWidth_ + spacesWidth_ + word.width > maxWidth_) {
            Wrap();
        }
        // By now the line is empty and no spaces are pending, because an overlong word has just
        // wrapped if there was anything before it. The last part leaves the line open, so
        // following words can share it.
        if (word.width > maxWidth_ && HasSeveralCharacters(word)) {
            for (const Token& part : SplitWord(word, metrics_)) {
                // The first part on a line is placed whatever its width, so a limit narrower than
                // one character still makes progress without blank lines.
                if (!current_.empty() && currentWidth_ + part.width > maxWidth_) {
                    Wrap();
                }
                Append(part);
            }
            return;
        }
        Append(word);
    }

    void Append(const Token& token) {
        for (const Token& space : spaces_) {
            current_.insert(current_.end(), space.pieces.begin(), space.pieces.end());
        }
        currentWidth_ += spacesWidth_ + token.width;
        spaces_.clear();
        spacesWidth_ = 0;
        current_.insert(current_.end(), token.pieces.begin(), token.pieces.end());
    }

    void Wrap() {
        FinishLine();
        // Must follow FinishLine, which resets the flag. That is how Add tells a wrapped line from
        // one begun by a newline.
        wrapped_ = true;
    }

    void FinishLine() {
        LayoutLine line;
        for (const Piece& piece : current_) {
            // Words and the spaces between them join when they share a font, so "ab cd" becomes
            // one run. A sprite stays a run of its own and separates the text around it.
            const bool merges = !line.runs.empty() && piece.kind == RichSegment::Kind::Text &&
                                line.runs.back().kind == RichSegment::Kind::Text &&
                                line.runs.back().font == piece.font;
            if (merges) {
                line.runs.back().text += EncodeUtf8(piece.text);
            } else {
                line.runs.push_back({.kind = piece.kind,
                                     .font = piece.font,
                                     .text = EncodeUtf8(piece.text),
                                     .sprite = piece.sprite});
            }
        }
        // Runs are measured whole, so kerning inside a run counts as it will be drawn.
        for (LayoutRun& run : line.runs) {
            run.x = line.width;
            run.width = run.kind == RichSegment::Kind::Sprite ? metrics_.SpriteWidth(run.sprite)
                                                              : metrics_.TextWidth(run.font, run.text);
            line.width += run.width;
        }
        lines_.push_back(std::move(line));
        current_.clear();
        currentWidth_ = 0;
        spaces_.clear();
        spacesWidth_ = 0;
        wrapped_ = false;
    }

    const TextMetrics& metrics_;
    float maxWidth_;
    std::vector<Piece> current_;
    float currentWidth_ = 0;
    std::vector<Token> spaces_;
    float spacesWidth_ = 0;
    bool wrapped_ = false;
    std::vector<LayoutLine> lines_;
};

} // namespace

TextLayout LayOutText(std::string_view text, const LayoutOptions& options, const TextMetrics& metrics) {
    Tokenizer tokenizer(metrics);
    if (options.richText) {
        for (const RichSegment& segment : ParseRichText(text, options.spriteCount)) {
            if (segment.kind == RichSegment::Kind::Sprite) {
                tokenizer.AddSprite(segment.sprite);
            } else {
                tokenizer.AddText(DecodeUtf8(segment.text));
            }
        }
    } else {
        tokenizer.AddText(DecodeUtf8(text));
    }

    LineBuilder builder(metrics, options.maxWidth);
    for (const Token& token : tokenizer.Finish()) {
        builder.Add(token);
    }

    TextLayout layout;
    layout.lines = builder.Finish();
    const float lineHeight = metrics.LineHeight();
    layout.lineAdvance = lineHeight * options.lineSpacing;
    for (const LayoutLine& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
    }
    if (!layout.lines.empty()) {
        // The last line counts with its plain height, not the advance: three lines of height 20 at
        // spacing 1.5 give 20 + 30 * 2 = 80. The check for no lines also keeps the unsigned size()
        // - 1 from wrapping around.
        layout.height = lineHeight + layout.lineAdvance * static_cast<float>(layout.lines.size() - 1);
    }
    return layout;
}

} // namespace engine
