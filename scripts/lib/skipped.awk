# Prints "  skipped NAME: REASON", one line a skipped test, from the XML reports of a
# test run: CTest's JUnit report (the reason is the line after GoogleTest's
# "file:line: Skipped" in the test's output) or GoogleTest's own (--gtest_output=xml,
# the reason in the message of its <skipped> element).
function unescape(s) {
  gsub(/&#x0A;|&#10;/, " ", s)
  gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "'", s)
  gsub(/&amp;/, "\\&", s)
  return s
}
function attribute(line, key,    m) {
  if (match(line, " " key "=\"[^\"]*\"")) {
    m = substr(line, RSTART + length(key) + 3, RLENGTH - length(key) - 4)
    return m
  }
  return ""
}
function report(reason) {
  sub(/^[ \t]+/, "", reason); sub(/[ \t]+$/, "", reason)
  printf "  skipped %s: %s\n", unescape(name), (reason == "" ? "no reason given" : unescape(reason))
  reported = 1
}
/<testcase / {
  name = attribute($0, "name"); suite = attribute($0, "classname")
  # GoogleTest names the case and its suite apart; CTest names the test whole.
  if (suite != "" && suite != name) name = suite "." name
  skipped = 0; reported = 0; reasonNext = 0; reason = ""
}
/<skipped/ {
  skipped = 1
  message = attribute($0, "message")
  if (message != "SKIP_REGULAR_EXPRESSION_MATCHED") {
    # GoogleTest's message: "file:line" then the reason.
    n = index(message, "&#x0A;")
    report(n > 0 ? substr(message, n + 6) : message)
  }
}
reasonNext && skipped && !reported {
  if ($0 ~ /^\[  SKIPPED \]/ || $0 == "") { report(reason) } else { reason = reason (reason == "" ? "" : " ") $0 }
  next
}
skipped && !reported && /: Skipped$/ { reasonNext = 1 }
/<\/testcase>/ { if (skipped && !reported) report(reason); skipped = 0 }
