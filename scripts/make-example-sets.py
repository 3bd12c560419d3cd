#!/usr/bin/env python3
"""Generates the sequences of the main window's example sets that are the
program's own data (everything but the 1054-base template and its Del/Ins
variants, which the program derives itself). Run once; the output is committed
under src/multisequence/examples/ and embedded at build time.

    scripts/make-example-sets.py src/multisequence/examples

The sequences are made to look like mammalian cDNA to the primer filters: GC near
50 %, runs of one base mostly shorter than three, CpG depleted. The orthologues
descend from one ancestor with transitions twice as likely as transversions, so
conserved stretches give primers shared between species. Only rng.random() is
used, whose stream Python keeps stable across versions.
"""
import os
import random
import sys

SEED = 20201030
LINE = 60

BASES = "ACGT"
TRANSITION = {"A": "G", "G": "A", "C": "T", "T": "C"}
TRANSVERSIONS = {"A": "CT", "G": "CT", "C": "AG", "T": "AG"}
STOPS = {"TAA", "TAG", "TGA"}


def pick(rng, weights):
    """One key of `weights` by its weight."""
    total = sum(weights.values())
    x = rng.random() * total
    for key, w in weights.items():
        x -= w
        if x < 0:
            return key
    return key


def next_base(rng, prefix):
    w = {"A": 0.24, "C": 0.26, "G": 0.26, "T": 0.24}
    if prefix:
        last = prefix[-1]
        w[last] *= 0.55
        if len(prefix) >= 2 and prefix[-2] == last:
            w[last] *= 0.08  # a third base of a run is rare
        if last == "C":
            w["G"] *= 0.35  # CpG depletion
    return pick(rng, w)


def random_dna(rng, n, prefix=""):
    out = list(prefix)
    while len(out) < len(prefix) + n:
        out.append(next_base(rng, out[-2:]))
    return "".join(out[len(prefix):])


def coding_dna(rng, codons, prefix="ATG"):
    """An open reading frame: codons drawn base by base, stop codons redrawn."""
    out = prefix
    for _ in range(codons):
        while True:
            codon = random_dna(rng, 3, out[-2:])
            if codon not in STOPS:
                break
        out += codon
    return out


def mutate(rng, seq, substitution, indel):
    """Point substitutions (transitions 2:1) and short insertions or deletions."""
    out = []
    i = 0
    while i < len(seq):
        r = rng.random()
        if r < indel / 2:
            i += 1 + int(rng.random() * 3)  # delete 1 to 3 bases
            continue
        if r < indel:
            out.append(random_dna(rng, 1 + int(rng.random() * 3), "".join(out[-2:])))
        b = seq[i]
        if rng.random() < substitution:
            b = TRANSITION[b] if rng.random() < 2 / 3 else TRANSVERSIONS[b][int(rng.random() * 2)]
        out.append(b)
        i += 1
    return "".join(out)


def substitute(rng, seq, position):
    """`seq` with a transition at the 1-based `position`."""
    i = position - 1
    return seq[:i] + TRANSITION[seq[i]] + seq[i + 1:]


def fit(rng, seq, length):
    """Cuts the 3' end back to `length` bases, or extends it."""
    if len(seq) >= length:
        return seq[:length]
    return seq + random_dna(rng, length - len(seq), seq[-2:])


def write_fasta(path, records):
    with open(path, "w", newline="\n") as f:
        for name, seq in records:
            f.write(">" + name + "\n")
            for i in range(0, len(seq), LINE):
                f.write(seq[i:i + LINE] + "\n")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(SEED)

    # CLRP: a 5' untranslated leader, a reading frame and a 3' untranslated tail.
    leader = random_dna(rng, 120)
    frame = coding_dna(rng, 520)
    human = leader + frame + "TGA"
    human = fit(rng, human + random_dna(rng, 2642 - len(human), human[-2:]), 2642)
    # Alleles: transitions at 1592 and 1605.
    allele_b = substitute(rng, substitute(rng, human, 1592), 1605)
    # Rodents: a common ancestor about 12 % away from human, then rat and hamster
    # about 4 % away from it each; their clones start and end at other places.
    rodent = mutate(rng, human[40:], 0.11, 0.006)
    rat = fit(rng, mutate(rng, rodent[15:], 0.04, 0.003), 2261)
    cho = fit(rng, mutate(rng, rodent, 0.04, 0.003), 2306)
    write_fasta(os.path.join(out_dir, "clrp.fasta"),
                [("CLRPA", human), ("CLRPB", allele_b), ("Rat_CLRP", rat), ("CHO_CLRP", cho)])

    # Huntingtin: a reading frame whose codons 69 to 87 (bases 205 to 261) are a
    # run of 19 CAG; the expanded allele holds 21 more (63 bases) after base 261.
    start = coding_dna(rng, 67)  # ATG + 67 codons = 204 bases
    tail = "CAACAGCCGCCA" + coding_dna(rng, 339, "")[:1288 - 261 - 12]
    normal = start + "CAG" * 19 + tail
    expanded = normal[:261] + "CAG" * 21 + normal[261:]
    write_fasta(os.path.join(out_dir, "huntingtin.fasta"),
                [("Huntingtin1288", normal), ("Huntingtin1351", expanded)])

    lengths = [637, 630, 579, 646, 747, 723]
    write_fasta(os.path.join(out_dir, "divergent.fasta"),
                [("Divergent%d" % (i + 1), random_dna(rng, n)) for i, n in enumerate(lengths)])


if __name__ == "__main__":
    main()
