#!/usr/bin/perl
# SPDX-License-Identifier: MIT
# Reads what AppStream's tools say about the game's metadata from their machine-readable output,
# for the tests to judge: the validator's reports (appstreamcli validate or validate-tree
# --format=yaml), the hints of a catalogue composition (the YAML file appstreamcli compose writes
# to --hints-dir), or the composed catalogue itself. Each is read as data, whatever its layout
# (block or flow YAML, any order of keys or elements), and input in a shape this does not know
# fails with a message, so that nothing passes unread.
# Usage: appstream_report.pl validate|hints|catalogue FILE
#   validate, hints: one line per issue: SEVERITY TAG HINT (hint may be empty); the compose hints
#     name the validator's issues with an "asv-" prefix, which is taken off so both read alike.
#   catalogue: KEY=VALUE lines for the component with the id given as a third argument: type,
#     launchable (its desktop-id), binary, icon-WxH=FILE for each cached icon, language-LL=PERCENT
#     for each language it is translated into, and summary-LL=TEXT for each translated summary.
#     LL is the language as gettext names it (pt_BR, zh_CN): composers write it so or as a
#     BCP 47 tag (pt-BR), by version, and a tag may name the script that gettext's name leaves
#     to the region (zh-Hans-CN).
use strict;
use warnings;
# The texts are read as characters; they are written out as UTF-8, whatever the language.
binmode STDOUT, ':encoding(UTF-8)';

my ($kind, $file, $id) = @ARGV;
die "usage: appstream_report.pl validate|hints|catalogue FILE [ID]\n"
  unless defined $file && $kind =~ /^(validate|hints|catalogue)$/;
sub fail { die "appstream_report.pl: $file: @_\n" }

my %severities = map { $_ => 1 } qw(error warning info pedantic);
sub issue {
  my ($severity, $tag, $hint) = @_;
  fail "an issue without a tag" unless defined $tag && !ref $tag && $tag =~ /^[a-z0-9-]+$/;
  fail "issue $tag has severity '" . ($severity // '') . "'"
    unless defined $severity && !ref $severity && $severities{$severity};
  $hint = '' unless defined $hint && !ref $hint;
  $hint =~ s/\s+/ /g;
  print "$severity $tag $hint\n";
}

sub load_yaml {
  eval { require YAML::XS; 1 }
    or fail "needs the YAML::XS Perl module (Debian: libyaml-libyaml-perl)";
  no warnings 'once';
  local $YAML::XS::LoadBlessed = 0;
  my @documents = eval { YAML::XS::LoadFile($file) };
  fail "not YAML: $@" if $@;
  return @documents;
}

if ($kind eq 'validate') {
  # A document for each file validated, a mapping that names the validator and lists the issues
  # it found.
  my @documents = load_yaml();
  fail "holds no validator report" unless @documents;
  for my $report (@documents) {
    fail "is not a validator report" unless ref $report eq 'HASH' && exists $report->{Validator};
    my $issues = $report->{Issues} // [];
    fail "its Issues are not a list" unless ref $issues eq 'ARRAY';
    for my $issue (@$issues) {
      fail "an issue is not a mapping" unless ref $issue eq 'HASH';
      issue($issue->{severity}, $issue->{tag}, $issue->{hint});
    }
  }
} elsif ($kind eq 'hints') {
  # One document lists every tag the composer knows with its severity; another lists, for each
  # unit composed, the hints given about each of its components.
  my (%severity, @units);
  for my $document (load_yaml()) {
    next unless ref $document eq 'ARRAY';
    for my $entry (@$document) {
      next unless ref $entry eq 'HASH';
      if (exists $entry->{Tag}) {
        $severity{$entry->{Tag}} = $entry->{Severity};
      } elsif (exists $entry->{Unit}) {
        push @units, $entry;
      }
    }
  }
  fail "lists no tags with their severities" unless %severity;
  fail "lists no composed units" unless @units;
  for my $unit (@units) {
    my $by_component = $unit->{Hints} // [];
    $by_component = [$by_component] if ref $by_component eq 'HASH';
    fail "the hints of unit $unit->{Unit} are not a list" unless ref $by_component eq 'ARRAY';
    for my $component (@$by_component) {
      fail "a component's hints are not a mapping" unless ref $component eq 'HASH';
      for my $hints (values %$component) {
        fail "a component's hints are not a list" unless ref $hints eq 'ARRAY';
        for my $hint (@$hints) {
          fail "a hint is not a mapping" unless ref $hint eq 'HASH';
          my $tag = $hint->{tag};
          fail "hint '" . ($tag // '') . "' is not among the tags listed"
            unless defined $tag && exists $severity{$tag};
          my $variables = ref $hint->{variables} eq 'HASH' ? $hint->{variables} : {};
          (my $name = $tag) =~ s/^asv-//;
          issue($severity{$tag}, $name, $variables->{hint});
        }
      }
    }
  }
} else {
  eval { require XML::LibXML; 1 }
    or fail "needs the XML::LibXML Perl module (Debian: libxml-libxml-perl)";
  fail "no component id given" unless defined $id;
  my $catalogue = eval { XML::LibXML->load_xml(location => $file) };
  fail "not XML: $@" unless $catalogue;
  my $root = $catalogue->documentElement;
  fail "is not a catalogue of components" unless $root->nodeName eq 'components';
  my @found = grep { $_->findvalue('id') eq $id } $root->findnodes('component');
  fail "lists " . scalar(@found) . " components with the id $id" unless @found == 1;
  my $component = $found[0];
  print "type=", $component->getAttribute('type') // '', "\n";
  print "launchable=", $component->findvalue('launchable[@type="desktop-id"]'), "\n";
  print "binary=", $component->findvalue('provides/binary'), "\n";
  for my $icon ($component->findnodes('icon[@type="cached"]')) {
    my ($width, $height) = map { $icon->getAttribute($_) // '' } qw(width height);
    (my $name = $icon->textContent) =~ s/^\s+|\s+$//g;
    print "icon-${width}x${height}=$name\n";
  }
  # The languages the composer found the game translated into, from its gettext catalogues, and
  # the summary in each.
  sub gettext_name {
    (my $code = shift) =~ s/^\s+|\s+$//g;
    $code =~ s/^([a-z]{2,3})-[A-Z][a-z]{3}-([A-Z]{2}|[0-9]{3})$/$1-$2/;
    $code =~ tr/-/_/;
    return $code;
  }
  for my $language ($component->findnodes('languages/lang')) {
    print "language-", gettext_name($language->textContent), "=",
      $language->getAttribute('percentage') // '', "\n";
  }
  for my $summary ($component->findnodes('summary[@xml:lang]')) {
    print "summary-", gettext_name($summary->getAttribute('xml:lang')), "=",
      $summary->textContent, "\n";
  }
}
