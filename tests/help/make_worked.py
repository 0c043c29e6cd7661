# Writes the settings files of the help's worked examples: what a forester
# sets on pages 3 and 4, step by step, saved as the program saves it.
import sys

LABELS = ["{Tree species number}", "{Site quality estimation}", "{Applied stand height definition}",
          "{Basal area correction factor}", "{Volume definition}", "{Thinning preset approach}",
          "{Thinning regime (preset)}", "{Measure expressing thinning intensity}", "{Years to be shown in tables}",
          "{Way to define thinning interval}", "{Use of user-specified a0 site parameter}",
          "{Variables shown for the stand before thinning}", "{Variables shown for the thinning}",
          "{Variables shown for the remaining stand}", "{Variables shown on the X axes of the graphs}",
          "{Variables shown on the Y axes of the graphs}", "{Site class}", "{Yield class}", "{Stand height}",
          "{Stand age}", "{Age at which thinning starts}", "{Age at which thinning ends}",
          "{Age at which the table starts}", "{Age at which the table ends}",
          "{Constant thinning interval (every Nth year)}", "{Incremental thinning interval (every age/Nth year)}",
          "{Thinning intensity, start}", "{Thinning intensity, end}", "{Thinning mode, start}",
          "{Thinning mode, end}", "{Font size in tables/graphs}", "{Years of thinning}", "{Inventory data}",
          "{Soil texture data}", "{Thinning constraints}"]
SEP = "      "
REGIMES = {0: (0.85, 0.95), 1: (0.90, 1.00), 2: (0.95, 1.00)}


def proportional(start, end, divisor=10):
    ages, last = [], -10000
    for a in range(start, end + 1):
        k = max(round(a / divisor), 1)  # Python rounds halves to even, as the program does
        if a - last >= k:
            ages.append(a)
            last = a
    return ages


def write(path, description, species, method, height, volume, regime, target, site_class, yield_class,
          stand_height, stand_age, start, end, inventory="", soil=""):
    q1, q2 = REGIMES[regime]
    ages = proportional(start, end)
    values = [f"{species:3d}", f"{method:3d}", f"{height:3d}", f"{1:9.6f}", f"{volume:3d}", f"{0:3d}",
              f"{regime:3d}{target:9.4f}", f"{0:3d}", f"{1:3d}", f"{1:3d}", "  0 0.010000",
              # The default columns; with mean heights the program ticks the Hg variants.
              f"  5     0  {1 + height}  3  4  5  6", "  4     3  4  5  6  8",
              f"  8     {1 + height}  3  4  5  6  8 {17 + height} 22 27",
              "  0  0  0  0  0  0  0", " 19 22 24 21 23 26 19", f" {site_class:9.6f}", f" {yield_class:9.6f}",
              f" {stand_height:9.6f}", f" {stand_age:9d}", f" {20:9d}", f" {80:9d}", f" {start:9d}",
              f" {end:9d}", f" {5:9d}", f" {10:9d}", f"{target:9.0f}", f"{target:9.0f}", f"{q1:9.2f}",
              f"{q2:9.2f}", f"{8:3d}", f"{len(ages):3d}   " + "".join(f"{a} " for a in ages),
              inventory + "#" * (41 - inventory.count("#")), soil + "#" * (5 - soil.count("#")), "#" * 9]
    lines = ["Settings defining a growth and yield table prepared in ORVEN v. 1.0", description + "\xac"]
    lines += [v + SEP + l for v, l in zip(values, LABELS)]
    with open(path, "w", encoding="cp1252", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


d = sys.argv[1]
write(f"{d}/inventory.orven", "Norway spruce measured at 25, 31 and 38 years.", 3, 0, 0, 2, 1, 35, 2, 16.4, 8, 20,
      25, 90, inventory="25#11.2#26.0#0#31#14.1#27.0#7.0#38#17.0#28.0#7.5#")
write(f"{d}/stand-height.orven", "Douglas fir, 26.5 m dominant height at 40 years.", 5, 1, 0, 0, 1, 35, 2, 20.8,
      26.5, 40, 20, 80)
write(f"{d}/site-class.orven", "Beech of site class 1.5.", 0, 2, 0, 0, 1, 25, 1.5, 8.9, 8, 20, 25, 120)
write(f"{d}/yield-class.orven", "Oak of yield class 6.5.", 1, 3, 1, 3, 1, 25, 2, 6.5, 8, 40, 30, 150)
write(f"{d}/soil.orven", "Norway spruce on sandy soil.", 3, 4, 0, 0, 0, 45, 2, 16.4, 8, 20, 20, 80,
      soil="8#12#60#20#")
