/*
 * Appends JSON text to one string as the caller walks its data. Keys, values and opening brackets
 * ask comma() whether a separator is due, which two flags decide: first_, set by an opening
 * bracket, and after_key_, set by key. Nesting is not checked, so the caller must pair each begin
 * with its end.
 */
#pragma once
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {

// A tiny streaming JSON writer: commas and quoting are handled here, layout by the caller.
class json_writer {
public:
    json_writer& begin_object() { return open('{'); }
    json_writer& end_object() { return close('}'); }
    json_writer& begin_array() { return open('['); }
    json_writer& end_array() { return close(']'); }
    json_writer& key(const std::string& k) {
        comma();
        quote(k);
        out_ += ':';
        after_key_ = true;
        return *this;
    }
    json_writer& value(const std::string& s) {
        comma();
        quote(s);
        return *this;
    }
    // Without this overload a string literal would turn into a bool, a conversion C++ prefers to
    // building a std::string.
    json_writer& value(const char* s) { return value(std::string(s)); }
    json_writer& value(bool b) {
        comma();
        out_ += b ? "true" : "false";
        return *this;
    }
    // Not-a-number (an unset profile number) and infinities have no JSON form: they are null.
    json_writer& value(double d) {
        comma();
        if (!std::isfinite(d)) {
            out_ += "null";
        } else {
            char buf[32];
            // 17 significant digits read back as the same double, so 0.1 is written as
            // 0.10000000000000001; the longest result still fits the buffer.
            std::snprintf(buf, sizeof buf, "%.17g", d);
            out_ += buf;
        }
        return *this;
    }
    json_writer& value(int i) { return value(static_cast<double>(i)); }
    json_writer& null() {
        comma();
        out_ += "null";
        return *this;
    }
    const std::string& str() const { return out_; }

private:
    json_writer& open(char c) {
        comma();
        out_ += c;
        first_ = true;
        return *this;
    }
    json_writer& close(char c) {
        out_ += c;
        // The closed object or array is itself an element of the one around it, so what follows
        // needs a comma; hence one flag serves any depth.
        first_ = false;
        return *this;
    }
    void comma() {
        if (after_key_) {
            after_key_ = false;
            return;
        }
        if (!first_) out_ += ',';
        first_ = false;
    }
    void quote(const std::string& s) {
        out_ += '"';
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and pass through instead of
        // being escaped as control characters.
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += static_cast<char>(c);
            } else if (c == '\n') {
                out_ += "\\n";
            } else if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ += buf;
            } else {
                out_ += static_cast<char>(c);
            }
        }
        out_ += '"';
    }
    std::string out_;
    bool first_ = true;
    bool after_key_ = false;
};

}  // namespace engine
