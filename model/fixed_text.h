#pragma once
// A text of at most Capacity bytes kept inline, for the model's outputs that must not allocate:
// panel values, report lines, project summaries. Appending never splits a UTF-8 character; what
// does not fit is dropped and reported.
#include <array>
#include <cstddef>
#include <string_view>

namespace kvz {

template <std::size_t Capacity> class FixedText {
public:
    FixedText() { bytes_[0] = '\0'; }
    explicit FixedText(std::string_view text) : FixedText() { append(text); }

    // Appends as much of text as fits, whole UTF-8 characters only; false when anything was cut.
    bool append(std::string_view text) {
        std::size_t take = text.size();
        if (take > Capacity - size_) {
            take = Capacity - size_;
            while (take > 0 && (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80) {
                --take;
            }
        }
        for (std::size_t i = 0; i < take; ++i) {
            bytes_[size_ + i] = text[i];
        }
        size_ += take;
        bytes_[size_] = '\0';
        return take == text.size();
    }
    bool append(char c) { return append(std::string_view(&c, 1)); }

    void clear() {
        size_ = 0;
        bytes_[0] = '\0';
    }
    void assign(std::string_view text) {
        clear();
        append(text);
    }

    std::string_view view() const { return {bytes_.data(), size_}; }
    const char* c_str() const { return bytes_.data(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    static constexpr std::size_t capacity() { return Capacity; }

    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

private:
    std::array<char, Capacity + 1> bytes_{};
    std::size_t size_ = 0;
};

} // namespace kvz
