// SPDX-License-Identifier: MIT
// The GBK (code page 936) decoding table, generated at build time from the system's iconv by
// tools/make_gbk_table.cpp: the code point of every byte of 0x80 and above standing alone, and of
// every pair of a lead byte and a trail byte; 0 where the bytes decode to none. Every character of
// GBK is in the Basic Multilingual Plane.
#pragma once

namespace velquor::gbk {

inline constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;
inline constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFE;
inline constexpr unsigned kLeadCount = kLastLead - kFirstLead + 1;
inline constexpr unsigned kTrailCount = kLastTrail - kFirstTrail + 1;

extern const char16_t kSingles[0x80];                    // bytes 0x80 to 0xFF
extern const char16_t kPairs[kLeadCount * kTrailCount];  // by lead byte, then trail byte

}  // namespace velquor::gbk
