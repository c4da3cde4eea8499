#pragma once
// Reply codes of the server's own. The client treats "E1001" and "E6001" as an account
// rejection and wipes the local account, so they are used only where an account is really gone.
namespace srv::code {

inline constexpr const char* kOk = "TRUE";
inline constexpr const char* kAccountRejected = "E1001";  // game info of an unknown account
inline constexpr const char* kAccountGone = "E6001";      // flags whose Part tests it
// Codes whose meaning the client fixes for particular flags.
inline constexpr const char* kNotEnoughRubyDraw = "E1001";  // "draw_item": not enough rubies (no wipe there)
inline constexpr const char* kAlreadyCheckedIn = "E1003";
inline constexpr const char* kRoomFull = "E2001";
inline constexpr const char* kNotEnoughRuby = "E3001";
inline constexpr const char* kAnimalNotFound = "E4001";
inline constexpr const char* kEvolutionRefused = "E4002";
inline constexpr const char* kSlotsAtMaximum = "E5001";
inline constexpr const char* kInvalidRequest = "E9001";   // malformed, missing or mistyped member
inline constexpr const char* kUnknownFlag = "E9002";
inline constexpr const char* kUnknownAccount = "E9003";   // where a rejection must not wipe
inline constexpr const char* kRefused = "E9004";          // a rule refuses the request
inline constexpr const char* kAlreadyDone = "E9005";      // a one-time reward already given
inline constexpr const char* kForbidden = "E9006";        // caller not allowed (credit entry)
inline constexpr const char* kServerFault = "E9500";

} // namespace srv::code
