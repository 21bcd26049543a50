# Records for the command-line tests and the export benchmark, made from a seed.

# make_map FILE COLUMNS ROWS WEATHER SEED: a record with every byte drawn from the seed, then
# the size, the weather, cells that are mostly tiles and marks the sheets hold (some of any
# 16-bit value, some back cells masked), and sprites mostly inside the map.
make_map() {
  perl -e '
    my ($columns, $rows, $weather, $seed) = @ARGV;
    srand($seed);
    my $record = pack("C*", map { int(rand(256)) } 1 .. 351712);
    sub any16 { int(rand(65536)) - 32768 }
    sub pick { my ($empty, $count) = @_; my $r = rand();
      $r < $empty ? 0 : $r < 0.95 ? 1 + int(rand($count - 1)) : any16() }
    substr($record, 0, 4) = pack("vv", $columns, $rows);
    for my $cell (0 .. 256 * 192 - 1) {
      substr($record, 84 + 2 * $cell, 2) = pack("s<", pick(0.25, 512));
      substr($record, 98388 + 2 * $cell, 2) = pack("s<", pick(0.5, 512));
      substr($record, 196692 + 2 * $cell, 2) = pack("s<", pick(0.6, 192));
      my $r = rand();
      substr($record, 294996 + $cell, 1) = pack("C", $r < 0.5 ? 0 : $r < 0.7 ? (1, 3)[int(rand(2))] : int(rand(256)));
    }
    for my $slot (0 .. 255) {
      my $r = rand();
      my $code = $r < 0.3 ? 0 : $r < 0.8 ? 1 + int(rand(255)) : any16();
      my ($x, $y) = rand() < 0.8 ? (int(rand(16 * $columns)), int(rand(16 * $rows)))
                                 : (int(rand(2 ** 32)) - 2 ** 31, int(rand(2 ** 32)) - 2 ** 31);
      substr($record, 344148 + 12 * $slot, 2) = pack("s<", $code);
      substr($record, 344148 + 12 * $slot + 4, 8) = pack("l<l<", $x, $y);
    }
    substr($record, 351708, 1) = pack("C", $weather);
    print $record;
  ' "$2" "$3" "$4" "$5" >"$1"
}
