#!/bin/sh
# oxu-export writing packages and containers: PDF, package and container in one run, checked by
# xmllint, dldump, qpdf, oxu-csf and oxu-open; a container under a password and an expiry; a
# container whose end fails, one named by a folder; a missing folder; markups refused with
# packages; a container sealed again under a new redaction password.
# usage: package_export_check.sh BIN-FOLDER SAMPLE.oxt REDACTION-FIXTURE WORKDIR
set -u
bin=$1 sample=$2 redaction=$3 work=$4
for tool in xmllint qpdf; do command -v $tool >/dev/null 2>&1 || { echo "$tool missing"; exit 77; }; done
. "$(dirname "$0")/host_check_steps.sh"
export XDG_STATE_HOME="$work/state"

"$bin/oxu-generate" "$sample" "$work/pkg" >/dev/null || fail "the sample package cannot be made"
cat >"$work/meta.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<OXExportMetadata version="1.0.2"><OutputPages PageList="3,1"/></OXExportMetadata>
XML

# Three outputs in one run, the pages of the settings text.
expect_exit 0 "$bin/oxu-export" "$work/pkg/Index.xdl" --pdf "$work/a.pdf" --xdl "$work/x" --csf "$work/a.csf" \
  --settings "$work/meta.xml"
xmllint --noout "$work/x/Index.xdl" || fail "the package index is not well-formed XML"
[ "$(grep -c '<Page ' "$work/x/Index.xdl")" -eq 2 ] || [ "$(ls "$work"/x/Page*.*dl | wc -l)" -eq 2 ] ||
  fail "two pages expected in the package"
"$bin/dldump" "$work/x/Index.xdl" 0 >/dev/null || fail "dldump cannot read the package's first page"
qpdf --check "$work/a.pdf" >/dev/null || fail "qpdf finds the PDF unsound"
[ "$(qpdf --show-npages "$work/a.pdf")" -eq 2 ] || fail "two PDF pages expected"
"$bin/oxu-csf" info "$work/a.csf" >"$work/info.log" </dev/null || fail "oxu-csf cannot open the container"
grep -q '^Rights: 0x33BF' "$work/info.log" || fail "default rights expected: $(head -1 "$work/info.log")"
"$bin/oxu-open" "$work/a.csf" >"$work/open.log" 2>&1 || fail "oxu-open cannot open the container: $(cat "$work/open.log")"
grep -q '^opened: .*2 pages' "$work/open.log" || fail "oxu-open: $(cat "$work/open.log")"
ls /tmp | grep -q "^DL_.*_$$" && fail "a temporary package folder was left"

# A password and an expiry: rights 0x37BF; a wrong password is refused.
printf '<CSFSecurity><Password enable="true" string="Pack-Pa55"/><DateExpired enable="true" relativedays="3"/></CSFSecurity>\n' \
  >"$work/security.xml"
expect_exit 0 "$bin/oxu-export" "$work/pkg/Index.xdl" --csf "$work/b.csf" --security "$work/security.xml"
printf 'Pack-Pa55\n' >"$work/right.pw"
printf 'wrong\n' >"$work/wrong.pw"
"$bin/oxu-csf" info "$work/b.csf" --password-file "$work/right.pw" >"$work/info.log" </dev/null ||
  fail "the container does not open with its password"
grep -q '^Rights: 0x3FBF' "$work/info.log" || grep -q '^Rights: 0x37BF' "$work/info.log" ||
  fail "rights with an expiry: $(head -1 "$work/info.log")"
grep -q 'Expires' "$work/info.log" || fail "no expiry right"
"$bin/oxu-csf" info "$work/b.csf" --password-file "$work/wrong.pw" >/dev/null 2>&1 </dev/null &&
  fail "a wrong password opened the container"

# A container that cannot be made once every page went out: the end's failure is the run's, named
# with the container; a container named by a folder is refused before anything runs.
printf '<CSFSecurity><NetworkPassword enable="true"/></CSFSecurity>\n' >"$work/network.xml"
expect_exit 1 "$bin/oxu-export" "$work/pkg/Index.xdl" --csf "$work/n.csf" --security "$work/network.xml"
grep -q "$work/n.csf" "$work/err.log" || fail "the failed container is not named: $(cat "$work/err.log")"
[ -e "$work/n.csf" ] && fail "a container was written though its security cannot be met"
mkdir -p "$work/dir.csf"
expect_exit 1 "$bin/oxu-export" "$work/pkg/Index.xdl" --csf "$work/dir.csf"
grep -q "$work/dir.csf: is a folder" "$work/err.log" || fail "the folder is not named: $(cat "$work/err.log")"
grep -q "exported" "$work/out.log" && fail "pages reported exported into a folder"

# A missing folder: warning 15, exit 1, no file; markups are not carried into packages.
expect_exit 1 "$bin/oxu-export" "$work/pkg/Index.xdl" --pdf "$work/gone/a.pdf" --xdl "$work/y"
grep -q "Export directory does not exist: $work/gone/" "$work/err.log" || fail "no folder warning: $(cat "$work/err.log")"
[ -e "$work/y/Index.xdl" ] && fail "a package was written though a folder is missing"
[ -e "$work/y" ] && fail "a package folder was made though the run failed"
# A package folder that holds a package stays as it was when the run fails.
mkdir -p "$work/kept" && printf 'the old index\n' >"$work/kept/Index.xdl"
expect_exit 1 "$bin/oxu-export" "$work/pkg/Index.xdl" --pdf "$work/gone/a.pdf" --xdl "$work/kept"
[ "$(cat "$work/kept/Index.xdl")" = "the old index" ] && [ "$(ls -A "$work/kept")" = "Index.xdl" ] ||
  fail "a failed run changed the package folder: $(ls -A "$work/kept")"
[ -z "$(ls -A "$work" | grep '^\.')" ] || fail "a staging folder was left: $(ls -A "$work" | grep '^\.')"
expect_exit 2 "$bin/oxu-export" "$work/pkg/Index.xdl" --xdl "$work/z" --markup "$work/meta.xml"
expect_exit 2 "$bin/oxu-export" "$work/pkg/Index.xdl" --pdf "$work/c.pdf" --security "$work/security.xml"

# Sealed again under a new redaction password: the old one no longer opens the unredacted view.
printf 'Open-Fixture-1\n' >"$work/open.pw"
printf 'Redact-Fixture-2\n' >"$work/old.pw"
"$bin/oxu-csf" seal "$redaction/redacted/Index.xdl" "$redaction/security.xml" "$work/src.csf" \
  --unredacted "$redaction/original/Index.xdl" </dev/null >/dev/null || fail "the source container cannot be sealed"
printf '<CSFSecurity><Password enable="true" string="Open-Fixture-1"/><RedactionPassword enable="true" string="New-Redact-3"/></CSFSecurity>\n' \
  >"$work/new.xml"
expect_exit 1 "$bin/oxu-export" --republish "$work/src.csf" "$work/bad.csf" --security "$work/new.xml" \
  --password "$work/open.pw" --redaction-password "$work/wrong.pw"
[ -e "$work/bad.csf" ] && fail "a wrong redaction password still wrote a container"
expect_exit 0 "$bin/oxu-export" --republish "$work/src.csf" "$work/again.csf" --security "$work/new.xml" \
  --password "$work/open.pw" --redaction-password "$work/old.pw"
"$bin/oxu-csf" info "$work/again.csf" --password-file "$work/open.pw" </dev/null >"$work/info.log" ||
  fail "the re-sealed container does not open"
grep -q '^Unredacted view: locked' "$work/info.log" || fail "the unredacted view was not carried"
for secret in New-Redact-3 Redact-Fixture-2 Open-Fixture-1; do
  grep -a -q "$secret" "$work/again.csf" && fail "password text in the container"
done
echo "oxu-export packages checked"
